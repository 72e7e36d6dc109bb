#include "shared/Money.h"

#include "shared/AppError.h"
#include "shared/Formats.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr double largestReais = 1e12;
constexpr int significantDigits = 15;

} // namespace

qint64 roundedCentavos(double value)
{
    const std::optional<qint64> centavos = centavosIfHeld(value);
    if (!centavos)
        throw AppError(
            QStringLiteral("O valor %1 é grande demais para uma proposta.").arg(Formats::formatGeneral(value)));
    return *centavos;
}

std::optional<qint64> centavosIfHeld(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= largestReais)
        return std::nullopt;
    // "d.dddddddddddddde±xx": the digits, the first of them worth 10^x. Written without a QString:
    // a summary of thousands of items counts each of them.
    char text[32];
    const char* end = std::to_chars(std::begin(text), std::end(text), std::fabs(value), std::chars_format::scientific,
                                    significantDigits - 1)
                          .ptr;
    const char* e = std::find(static_cast<const char*>(text), end, 'e');
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    // How many of the digits come before the centavo's place ends: fewer than all, below 10^12.
    const int kept = exponent + 3;
    if (kept < 0)
        return 0;
    qint64 centavos = 0;
    int place = 0;
    for (const char* c = text; c < e; ++c) {
        if (*c == '.')
            continue;
        if (place++ == kept) {
            centavos += *c >= '5';
            break;
        }
        centavos = centavos * 10 + (*c - '0');
    }
    return value < 0 ? -centavos : centavos;
}

QString centavosText(qint64 centavos)
{
    return Formats::formatFloat(double(centavos) / 100, u"###,###,##0.00");
}

QString unitPriceText(double price)
{
    return Formats::formatFloat(price, u"###,###,##0.00##");
}

QString reaisText(qint64 centavos)
{
    return QStringLiteral("R$ ") + centavosText(centavos);
}
