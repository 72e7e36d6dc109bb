// Prices as spreadsheets copy and save them.
#include "quotes/PriceText.h"
#include "ErrorOf.h"
#include "TestRegistry.h"

#include <QTest>

// Each row holds pasted text and either the price PriceText::read must return or the exact message
// it must raise for the Pasted route.
class PriceTextTest : public QObject {
    Q_OBJECT

private slots:
    void read_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("error"); // empty when read
        // %1 takes the text as given, as the last rows show.
        const QString notAPrice = QStringLiteral("'%1' não é um preço.");
        QTest::newRow("Brazilian grouped") << QStringLiteral("1.234,56") << 1234.56 << QString();
        QTest::newRow("Brazilian plain") << QStringLiteral("1234,56") << 1234.56 << QString();
        QTest::newRow("millions") << QStringLiteral("1.234.567,8") << 1234567.8 << QString();
        QTest::newRow("grouped whole number") << QStringLiteral("1.234.567") << 1234567.0 << QString();
        QTest::newRow("currency") << QStringLiteral("R$ 12,50") << 12.5 << QString();
        QTest::newRow("currency, no-break space") << QStringLiteral("R$\u00A01.012,50") << 1012.5 << QString();
        QTest::newRow("spaces around") << QStringLiteral("  7,25\t") << 7.25 << QString();
        // Two digits after a single full stop can only be decimals, so "1234.56" reads as 1234.56.
        QTest::newRow("plain with a full stop") << QStringLiteral("1234.56") << 1234.56 << QString();
        // With four digits after the stop no thousands grouping fits, so "0.8500" reads as 0.85.
        QTest::newRow("full stop, four decimals") << QStringLiteral("0.8500") << 0.85 << QString();
        // Three digits follow the stop here, yet the text is read as 0.5, because a group of
        // thousands cannot start with 0.
        QTest::newRow("leading zero group") << QStringLiteral("0.500") << 0.5 << QString();
        QTest::newRow("whole number") << QStringLiteral("12") << 12.0 << QString();
        QTest::newRow("zero") << QStringLiteral("0") << 0.0 << QString();
        // Minus zero is accepted as 0. Any other negative amount is refused in the rows below.
        QTest::newRow("minus zero") << QStringLiteral("-0,00") << 0.0 << QString();
        // In "1.234" one stop with exactly three digits after it fits both a thousands separator
        // and a decimal point, so it is refused. The 0.0 price is never compared.
        QTest::newRow("ambiguous") << QStringLiteral("1.234") << 0.0
                                   << QStringLiteral("'1.234' pode ser lido como 1234 ou como 1,234: escreva o preço "
                                                     "com vírgula decimal.");
        QTest::newRow("ambiguous, two digits first") << QStringLiteral("12.500") << 0.0
                                                     << QStringLiteral("'12.500' pode ser lido como 12500 ou como "
                                                                       "12,500: escreva o preço com vírgula decimal.");
        QTest::newRow("negative") << QStringLiteral("-1,50") << 0.0
                                  << QStringLiteral("'-1,50' é negativo: um preço não pode ser negativo.");
        // A minus sign before the currency still counts as negative, so this row gets the negative
        // message rather than "não é um preço".
        QTest::newRow("negative before the currency") << QStringLiteral("-R$ 2,00") << 0.0
                                                      << QStringLiteral("'-R$ 2,00' é negativo: um preço não pode ser "
                                                                        "negativo.");
        QTest::newRow("English grouping") << QStringLiteral("1,234.56") << 0.0 << notAPrice.arg(u"1,234.56");
        QTest::newRow("badly grouped") << QStringLiteral("12.34,5") << 0.0 << notAPrice.arg(u"12.34,5");
        QTest::newRow("two commas") << QStringLiteral("1,2,3") << 0.0 << notAPrice.arg(u"1,2,3");
        QTest::newRow("word") << QStringLiteral("abc") << 0.0 << notAPrice.arg(u"abc");
        QTest::newRow("currency alone") << QStringLiteral("R$") << 0.0 << notAPrice.arg(u"R$");
        // Exponent notation is refused even though 1E300 fits in a double.
        QTest::newRow("exponent") << QStringLiteral("1E300") << 0.0 << notAPrice.arg(u"1E300");
        QTest::newRow("too large") << QString(400, u'9') << 0.0 << notAPrice.arg(QString(400, u'9'));
    }

    void read()
    {
        QFETCH(QString, text);
        QFETCH(double, price);
        QFETCH(QString, error);
        // An empty error column selects the price comparison. Otherwise errorOf gives the message
        // the failing read raises.
        if (error.isEmpty())
            QCOMPARE(PriceText::read(text, QuoteRules::PriceRoute::Pasted), price);
        else
            QCOMPARE(errorOf([&] { PriceText::read(text, QuoteRules::PriceRoute::Pasted); }), error);
    }
};

RUZODA_TEST(PriceTextTest)
#include "PriceTextTest.moc"
