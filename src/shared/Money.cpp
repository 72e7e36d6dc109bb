#include "Money.h"

#include "AppError.h"
#include "Formats.h"

#include <cmath>

namespace {

constexpr double largestReais = 1e12;
constexpr int significantDigits = 15;

} // namespace

qint64 roundedCentavos(double value)
{
    const std::optional<qint64> centavos = centavosIfHeld(value);
    if (!centavos)
        throw AppError(QStringLiteral("O valor %1 é grande demais para uma proposta.")
                           .arg(Formats::formatGeneral(value)));
    return *centavos;
}

std::optional<qint64> centavosIfHeld(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= largestReais)
        return std::nullopt;
    // "d.dddddddddddddde±x": the digits, the first of them worth 10^x.
    const QString scientific = QString::number(std::fabs(value), 'e', significantDigits - 1);
    const qsizetype e = scientific.indexOf(u'e');
    const QString digits = scientific.left(e).remove(u'.');
    // How many of the digits come before the centavo's place ends.
    const qsizetype kept = scientific.mid(e + 1).toInt() + 3;
    if (kept < 0)
        return 0;
    const qint64 whole = kept == 0 ? 0 : digits.left(kept).toLongLong();
    const qint64 centavos = kept < digits.size() && digits[kept] >= u'5' ? whole + 1 : whole;
    return value < 0 ? -centavos : centavos;
}

QString centavosText(qint64 centavos)
{
    return Formats::formatFloat(double(centavos) / 100, u"###,###,##0.00");
}

QString reaisText(qint64 centavos)
{
    return QStringLiteral("R$ ") + centavosText(centavos);
}
