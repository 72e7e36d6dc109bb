#include "quotes/PriceText.h"

#include "shared/AppError.h"

#include <QRegularExpression>

namespace PriceText {
namespace {

// Spaces a spreadsheet puts around numbers and currency signs, the no-break one included.
QString withoutSpaces(QString text)
{
    static const QRegularExpression spaces(QStringLiteral("[\\s\\x{00A0}\\x{202F}]"));
    text.remove(spaces);
    return text;
}

QString plainDecimal(const QString& text)
{
    static const QRegularExpression brazilian(
        QStringLiteral("^(?:[1-9][0-9]{0,2}(?:\\.[0-9]{3})+|[0-9]+)(?:,[0-9]*)?$"));
    static const QRegularExpression ambiguous(QStringLiteral("^[1-9][0-9]{0,2}\\.[0-9]{3}$"));
    static const QRegularExpression plain(QStringLiteral("^[0-9]*\\.[0-9]+$|^[0-9]+\\.[0-9]*$"));
    // This runs before the Brazilian pattern, which would also match "1.234". A single group of
    // three is refused, while "12.345.678" and "1.234,5" still read as Brazilian.
    if (ambiguous.match(text).hasMatch())
        throw AppError(QStringLiteral("'%1' pode ser lido como %2 ou como %3: escreva o preço com vírgula "
                                      "decimal.")
                           .arg(text, QString(text).remove(u'.'), QString(text).replace(u'.', u',')));
    if (brazilian.match(text).hasMatch())
        return QString(text).remove(u'.').replace(u',', u'.');
    if (plain.match(text).hasMatch())
        return text;
    return {};
}

} // namespace

double read(const QString& text, QuoteRules::PriceRoute route)
{
    QString number = withoutSpaces(text);
    // The minus sign may stand before or after the currency sign: "-R$ 1,00", "R$ -1,00".
    bool negative = false;
    for (const QString& prefix : {QStringLiteral("-"), QStringLiteral("R$"), QStringLiteral("-")}) {
        if (number.startsWith(prefix)) {
            number.remove(0, prefix.size());
            negative = negative || prefix == u"-";
        }
    }
    const QString decimal = plainDecimal(number);
    bool ok = false;
    const double value = decimal.toDouble(&ok);
    if (!ok)
        throw AppError(QStringLiteral("'%1' não é um preço.").arg(text));
    // This keeps "-0,00" a plain 0 rather than negative zero.
    const double price = negative && value != 0 ? -value : value;
    QuoteRules::checkUnitPrice(route, price, text);
    return price;
}

} // namespace PriceText
