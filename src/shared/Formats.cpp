/*
 * Converts numbers and dates to and from text in the program's fixed formats. Display text comes
 * from formatFloat, which is driven by a parsed NumberMask, or from formatGeneral. Input text goes
 * through withoutThousandsSeparators, readNumber, readInteger and readDate, which throw AppError
 * carrying the invalid*Text messages; conversionAdvice later recognises those messages by their
 * wording. Data files use writeStoredNumber and parseStoredNumber, which work on C-notation text
 * through std::to_chars and std::from_chars. The one shared state is the thousands separator,
 * which applyProcessFormats sets and the grouping and reading code then uses.
 */
#include "shared/Formats.h"

#include "shared/AppError.h"
#include "shared/NumberMask.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace Formats {
namespace {

// This is process-wide and stays "." until applyProcessFormats replaces it, so grouped and
// withoutThousandsSeparators always agree on the separator.
QString g_thousandsSeparator = QStringLiteral(".");

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QString nonFiniteText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString grouped(const QString& integerDigits)
{
    QString result;
    result.reserve(integerDigits.size() + integerDigits.size() / 3);
    for (qsizetype i = 0; i < integerDigits.size(); ++i) {
        // A separator goes before each digit that has a multiple of three digits from it to the
        // end: "1234567" becomes "1.234.567".
        if (i > 0 && (integerDigits.size() - i) % 3 == 0)
            result += g_thousandsSeparator;
        result += integerDigits.at(i);
    }
    return result;
}

// Scans "[sign]digits[,digits][E[sign]digits]" into C-locale text; nullopt when malformed.
std::optional<QString> scanNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    QString plain;
    plain.reserve(n + 2);
    while (i < n && text[i] == u' ')
        ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        plain += text[i++];
    int digits = 0;
    bool comma = false;
    for (; i < n; ++i) {
        if (isDigit(text[i])) {
            plain += text[i];
            ++digits;
        } else if (text[i] == decimalSeparator && !comma) {
            comma = true;
            plain += digits == 0 ? QStringLiteral("0.") : QStringLiteral(".");
        } else {
            break;
        }
    }
    // A text with no mantissa digit ("", "-", ",", "E5") is refused even when an exponent follows.
    if (digits == 0)
        return std::nullopt;
    // A trailing comma, as in "12,", becomes "12.0".
    if (comma && plain.back() == u'.')
        plain += u'0';
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        plain += u'e';
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            plain += text[i++];
        int exponentDigits = 0;
        for (; i < n && isDigit(text[i]); ++i, ++exponentDigits)
            plain += text[i];
        // An "E" needs at least one digit after its optional sign.
        if (exponentDigits == 0)
            return std::nullopt;
    }
    while (i < n && text[i] == u' ')
        ++i;
    // Anything left after the trailing spaces, such as the ".5" of "1.5", refuses the whole text.
    if (i != n)
        return std::nullopt;
    return plain;
}

// A value's significant decimal digits, without trailing zeros, and the power of ten of the first.
struct DecimalDigits {
    QString digits;
    int exponent = 0;
};

DecimalDigits decimalDigits(double value, int decimalsAfterFirst)
{
    // For 1234.5 with 14 decimals, "1.23450000000000e+03" gives the digits "12345" once the point
    // is removed and the zeros are chopped, and the exponent 3.
    const QString scientific = QString::number(std::fabs(value), 'e', decimalsAfterFirst);
    const qsizetype e = scientific.indexOf(u'e');
    DecimalDigits decimal{scientific.left(e).remove(u'.'), scientific.mid(e + 1).toInt()};
    while (decimal.digits.size() > 1 && decimal.digits.endsWith(u'0'))
        decimal.digits.chop(1);
    return decimal;
}

bool readsBack(const DecimalDigits& decimal)
{
    // Rebuilds the rounded value as "d.ddde±x" and asks parseStoredNumber whether it is still a
    // finite double. For example, 1.7976931348623157e308 rounded to 15 digits is
    // 1.79769313486232e308, which is above the largest double and fails.
    const QString text =
        decimal.digits.left(1) + u'.' + decimal.digits.mid(1) + u'e' + QString::number(decimal.exponent);
    return parseStoredNumber(text).has_value();
}

// Whether a number in C notation that is out of a double's range is so close to zero that it
// reads as zero (rather than being too large).
bool isTooSmall(std::string_view text)
{
    // Its one caller passes only text that from_chars found out of range, so the answer depends
    // only on where the first non-zero digit lies.
    const size_t e = std::min(text.find_first_of("eE"), text.size());
    const std::string_view mantissa = text.substr(0, e);
    const size_t firstDigit = mantissa.find_first_of("123456789");
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    // A mantissa with no non-zero digit is zero, however large its exponent.
    if (firstDigit == std::string_view::npos)
        return true;
    // The power of ten of the first significant digit, before the exponent part.
    long long magnitude = firstDigit < point ? (long long)(point - firstDigit) - 1 : -(long long)(firstDigit - point);
    // For example, "123.4" gives 2 and "0.005" gives -3; a leading "-" shifts both offsets alike.
    // "0.005e-400" then totals -403 and is too small, while "12e400" totals 401 and is not.
    long long exponent = 0;
    bool negative = false;
    for (size_t i = e + 1; i < text.size(); ++i) {
        if (text[i] == '-')
            negative = true;
        else if (text[i] >= '0' && text[i] <= '9')
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1LL << 40);
    }
    magnitude += negative ? -exponent : exponent;
    return magnitude < 0;
}

} // namespace

void applyProcessFormats(const QLocale& system)
{
    // Until this runs, grouping and withoutThousandsSeparators use ".".
    g_thousandsSeparator = thousandsSeparatorFor(system);
}

QString thousandsSeparatorFor(const QLocale& system)
{
    const QString separator = system.groupSeparator();
    // For example, a locale that groups with "," gets "." instead, since "1,234" would read back
    // as a decimal.
    return separator == QString(decimalSeparator) ? QStringLiteral(".") : separator;
}

QString thousandsSeparator()
{
    return g_thousandsSeparator;
}

QString formatFloat(double value, QStringView maskText)
{
    // Infinities and NaN give "INF", "-INF" or "NAN", whatever the mask.
    if (!std::isfinite(value))
        return nonFiniteText(value);
    const NumberMask mask = NumberMask::parse(maskText);
    // Rounds |value| to the mask's largest number of decimals; the sign is added back at the end.
    const QString fixed = QString::number(std::fabs(value), 'f', mask.maxDecimals);
    const qsizetype point = fixed.indexOf(u'.');
    QString integerDigits = point < 0 ? fixed : fixed.left(point);
    QString decimals = point < 0 ? QString() : fixed.mid(point + 1);
    // Trailing zeros beyond the mask's "0" decimals are dropped: through "0.00##", 2.5 gives
    // "2,50" and 2.125 gives "2,125".
    while (decimals.size() > mask.minDecimals && decimals.endsWith(u'0'))
        decimals.chop(1);
    // With no "0" before the point, a zero integer part is not shown: 0.5 through "#.##" gives
    // ",5".
    if (integerDigits == u"0" && mask.minIntegerDigits == 0)
        integerDigits.clear();
    if (integerDigits.size() < mask.minIntegerDigits)
        integerDigits = integerDigits.rightJustified(mask.minIntegerDigits, u'0');
    const auto isZero = [](QChar c) { return c == u'0'; };
    const bool showsZero = std::all_of(integerDigits.begin(), integerDigits.end(), isZero)
                           && std::all_of(decimals.begin(), decimals.end(), isZero);
    // The minus sign appears only when some shown digit is non-zero, so -0.001 through "0.00"
    // gives "0,00", not "-0,00".
    QString result = value < 0 && !showsZero ? QStringLiteral("-") : QString();
    // For example, 1234.5 through "###,###,##0.00" groups "1234" into "1.234" and keeps the
    // decimals "50", giving "1.234,50".
    result += mask.grouped ? grouped(integerDigits) : integerDigits;
    if (!decimals.isEmpty())
        result += decimalSeparator + decimals;
    return result;
}

QString formatCount(qint64 value)
{
    return formatFloat(double(value), u"#,##0");
}

QString formatGeneral(double value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    if (value == 0)
        return QStringLiteral("0");
    // 14 decimals after the first digit make 15 significant digits.
    DecimalDigits decimal = decimalDigits(value, 14);
    // Rounded to 15 digits, a value next to the largest double would no longer read back.
    if (!readsBack(decimal))
        decimal = decimalDigits(value, QLocale::FloatingPointShortest);
    const QString& digits = decimal.digits;
    const int exponent = decimal.exponent;

    QString body;
    // Exponent form is used when the first digit is worth less than 10^-4 or at least 10^15:
    // 0.000015 gives "1,5E-5" and 1e15 gives "1E15".
    if (exponent < -4 || exponent >= 15) {
        body = digits.left(1);
        if (digits.size() > 1)
            body += decimalSeparator + digits.mid(1);
        body += u'E' + QString::number(exponent);
    } else if (exponent >= 0) {
        // The digits "12345" with exponent 6 are padded to "1234500"; with exponent 2 they give
        // "123" and then ",45".
        body = digits.left(exponent + 1).leftJustified(exponent + 1, u'0');
        if (digits.size() > exponent + 1)
            body += decimalSeparator + digits.mid(exponent + 1);
    } else {
        // For 0.00125 (digits "125", exponent -3): "0," then two zeros then "125".
        body = QStringLiteral("0") + decimalSeparator + QString(-exponent - 1, u'0') + digits;
    }
    return value < 0 ? u'-' + body : body;
}

QString storedNumber(double value)
{
    char text[storedNumberRoom];
    // writeStoredNumber writes no terminating null, so the length it returns bounds the copy.
    return QString::fromLatin1(text, writeStoredNumber(value, text));
}

// The shortest digits that read back as `value`, in plain notation or with an exponent, whichever
// is shorter (plain on a tie; zero as "0"): the text data files have always held.
int writeStoredNumber(double value, char* out)
{
    // Zero of either sign is written "0".
    if (value == 0) {
        *out = '0';
        return 1;
    }
    char scientific[storedNumberRoom];
    // With only a format given, to_chars writes the shortest scientific text that reads back, such
    // as "1.25e+02" for 125.
    const char* const end =
        std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific).ptr;
    const bool negative = scientific[0] == '-';
    const char* const e = std::find(static_cast<const char*>(scientific), end, 'e');
    int exponent = 0;
    // Skips the "+" of a positive exponent, which from_chars does not accept.
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    char digits[storedNumberRoom];
    int count = 0;
    for (const char* p = scientific + negative; p < e; ++p) {
        if (*p != '.')
            digits[count++] = *p;
    }
    // This is the length of the plain form without its sign. 125 (3 digits, exponent 2) gives 3;
    // 1.25 gives 4; 0.00125 gives 3+1+3 = 7.
    const int plainLength = exponent >= count - 1 ? exponent + 1 : exponent >= 0 ? count + 1 : count + 1 - exponent;
    char* o = out;
    // Plain wins on a tie, so 0.001 is "0.001" rather than "1e-03", while 1e20 stays "1e+20" as
    // to_chars wrote it. Plain is used only when it is no longer than the scientific text, so the
    // output never exceeds that text's length.
    if (plainLength > int(end - scientific) - negative) {
        std::copy(static_cast<const char*>(scientific), end, o);
        return int(end - scientific);
    }
    if (negative)
        *o++ = '-';
    if (exponent >= count - 1) {
        o = std::copy(digits, digits + count, o);
        o = std::fill_n(o, exponent + 1 - count, '0');
    } else if (exponent >= 0) {
        o = std::copy(digits, digits + exponent + 1, o);
        *o++ = '.';
        o = std::copy(digits + exponent + 1, digits + count, o);
    } else {
        *o++ = '0';
        *o++ = '.';
        o = std::fill_n(o, -exponent - 1, '0');
        o = std::copy(digits, digits + count, o);
    }
    return int(o - out);
}

std::optional<double> parseStoredNumber(QStringView text)
{
    std::string plain;
    plain.reserve(text.size());
    for (QChar c : text) {
        // Any non-ASCII character is refused here, so narrowing each one to char below loses
        // nothing.
        if (c.unicode() > 0x7F)
            return std::nullopt;
        plain += char(c.unicode());
    }
    return parseStoredNumber(std::string_view(plain));
}

std::optional<double> parseStoredNumber(std::string_view plain)
{
    const char* begin = plain.data();
    const char* end = begin + plain.size();
    // from_chars takes no leading "+", so a single one is dropped; "+-1" and a lone "+" keep it
    // and are refused.
    if (plain.size() > 1 && plain[0] == '+' && plain[1] != '-')
        ++begin;
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // Text left unread after the number refuses the whole.
    if (stop != end)
        return std::nullopt;
    if (error == std::errc::result_out_of_range)
        return isTooSmall(std::string_view(begin, end)) ? std::optional<double>(0.0) : std::nullopt;
    // from_chars also reads "inf" and "nan", which are refused here.
    if (error != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double readNumber(const QString& text)
{
    // Text such as " 1,5 " is first rewritten in C notation; "1.5" fails the scan, and either
    // failure reports the text as it was given.
    const std::optional<QString> plain = scanNumber(text);
    const std::optional<double> value = plain ? parseStoredNumber(*plain) : std::nullopt;
    if (!value)
        throw AppError(invalidFloatText(text));
    return *value;
}

QString withoutThousandsSeparators(const QString& text)
{
    // The system's separator may be a full stop or another character a pattern treats specially.
    const QString separator = QRegularExpression::escape(g_thousandsSeparator);
    const QString comma = QRegularExpression::escape(QString(decimalSeparator));
    const QRegularExpression shown(QRegularExpression::anchoredPattern(
        QStringLiteral(" *[+-]?[0-9]{1,3}(?:%1[0-9]{3})+(?:%2[0-9]*)? *").arg(separator, comma)));
    // At least one group is required: with "." as the separator, "1.234,5" loses its separators
    // while "12.34" comes back unchanged.
    return shown.match(text).hasMatch() ? QString(text).remove(g_thousandsSeparator) : text;
}

int readInteger(const QString& text)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    // Only an optional sign followed by one or more ASCII digits passes, and toInt then fails
    // beyond the int range, so "", "-", " 12" and "99999999999" all throw.
    bool digitsOnly = i < text.size();
    for (qsizetype j = i; j < text.size(); ++j)
        digitsOnly = digitsOnly && isDigit(text[j]);
    bool ok = false;
    const int value = digitsOnly ? text.toInt(&ok) : 0;
    if (!ok)
        throw AppError(invalidIntegerText(text));
    return value;
}

QString formatDate(QDate date)
{
    // An invalid or null date gives an empty string.
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString formatLongDate(QDate date)
{
    // The locale is fixed to Brazilian Portuguese, whatever the system's is.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(date, QStringLiteral("d 'de' MMMM 'de' yyyy"));
}

QDate readDate(const QString& text)
{
    const QStringList parts = text.split(dateSeparator);
    const auto digitsOfLength = [](const QString& part, int minLength, int maxLength) {
        return part.size() >= minLength && part.size() <= maxLength && std::all_of(part.begin(), part.end(), isDigit);
    };
    QDate date;
    // The day and month take one or two digits and the year exactly four, so "1/2/2024" passes.
    // QDate is invalid for a day the month lacks, as in "31/02/2024", which then throws.
    if (parts.size() == 3 && digitsOfLength(parts[0], 1, 2) && digitsOfLength(parts[1], 1, 2)
        && digitsOfLength(parts[2], 4, 4))
        date = QDate(parts[2].toInt(), parts[1].toInt(), parts[0].toInt());
    if (!date.isValid())
        throw AppError(invalidDateText(text));
    return date;
}

QString invalidDateText(const QString& text)
{
    // conversionAdvice recognises these three messages by their endings, so their wording must
    // stay in step with its table.
    return QStringLiteral("'%1' is not a valid date").arg(text);
}

QString invalidFloatText(const QString& text)
{
    return QStringLiteral("'%1' is not a valid floating point value").arg(text);
}

QString invalidIntegerText(const QString& text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

// A number refused for its size ("1E300", "INF") is written correctly: typing it otherwise would
// not help, so it gets no advice.
QString conversionAdvice(QStringView error)
{
    static const QRegularExpression writtenNumber(
        QStringLiteral("^'[-+]?([0-9]+(,[0-9]+)?(E[-+]?[0-9]+)?|INF|NAN)' is not a valid floating point value"),
        QRegularExpression::CaseInsensitiveOption);
    // Only the first line counts, and a full stop added by errorBoxText is dropped before
    // matching.
    const qsizetype lineEnd = error.indexOf(u'\n');
    QStringView first = lineEnd < 0 ? error : error.left(lineEnd);
    if (first.endsWith(u'.'))
        first.chop(1);
    // Every message made by the invalid*Text functions starts with a quote.
    if (!first.startsWith(u'\''))
        return {};
    const std::pair<QStringView, const char*> advice[]{
        {u"' is not a valid floating point value", "Use vírgula para os decimais, por exemplo 12,5."},
        {u"' is not a valid date", "Use o formato dd/mm/aaaa."},
        {u"' is not a valid integer value", "Use só algarismos, por exemplo 12."},
    };
    for (const auto& [ending, text] : advice) {
        // The pattern ends with the floating-point wording, so it can only match a float error;
        // the date and integer errors always get their advice.
        if (first.endsWith(ending) && !writtenNumber.match(first).hasMatch())
            return QString::fromUtf8(text);
    }
    return {};
}

} // namespace Formats
