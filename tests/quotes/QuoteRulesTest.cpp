// The one check of a unit price, by the route the price takes, and the total and status it leads to.
#include "quotes/QuoteRules.h"
#include "ErrorOf.h"
#include "TestRegistry.h"
#include "shared/Desktop.h"
#include "shared/Formats.h"

#include <QTest>
#include <limits>

using QuoteRules::PriceRoute;

class QuoteRulesTest : public QObject {
    Q_OBJECT

private slots:
    void unitPriceByRoute_data()
    {
        QTest::addColumn<PriceRoute>("route");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("error");
        // errorOf must return this text when the call raises nothing, so allowed rows compare
        // against it.
        const QString allowed = QStringLiteral("no error");
        const double infinity = std::numeric_limits<double>::infinity();
        const QString negative = QStringLiteral("'-5' é negativo: um preço não pode ser negativo.");
        // Only the Typed route lets a negative price through this check.
        QTest::newRow("typed negative") << PriceRoute::Typed << -5.0 << allowed;
        QTest::newRow("pasted negative") << PriceRoute::Pasted << -5.0 << negative;
        QTest::newRow("sheet negative") << PriceRoute::Sheet << -5.0 << negative;
        QTest::newRow("pasted zero") << PriceRoute::Pasted << 0.0 << allowed;
        QTest::newRow("sheet price") << PriceRoute::Sheet << 12.5 << allowed;
        // Every row passes "-5" as the price's source text, so the messages quote "-5" even for an
        // infinite or undefined value.
        QTest::newRow("typed infinite") << PriceRoute::Typed << infinity
                                        << Formats::invalidFloatText(QStringLiteral("-5"));
        QTest::newRow("pasted infinite") << PriceRoute::Pasted << infinity << QStringLiteral("'-5' não é um preço.");
        QTest::newRow("sheet undefined") << PriceRoute::Sheet << std::nan("") << QStringLiteral("'-5' não é um preço.");
    }

    // A typed price keeps the reading every number field gives it; a pasted or sheet price is
    // refused when negative.
    void unitPriceByRoute()
    {
        QFETCH(PriceRoute, route);
        QFETCH(double, price);
        QFETCH(QString, error);
        QCOMPARE(errorOf([&] { QuoteRules::checkUnitPrice(route, price, QStringLiteral("-5")); }), error);
    }

    void totalAndStatus()
    {
        // The total is quantity × unit price: 3 × 2.5 = 7.5.
        QCOMPARE(QuoteRules::total(3, 2.5, QStringLiteral("2,5")), 7.5);
        // 1e10 × 1e300 = 1e310 is beyond the largest double, so the invalid-number text comes
        // first, with the too-large line after it.
        QCOMPARE(errorOf([] { QuoteRules::total(1e10, 1e300, QStringLiteral("1E300")); }),
                 withFollowingLine(Formats::invalidFloatText(QStringLiteral("1E300")),
                                   QStringLiteral("O Preço Total (Quantidade × Preço Unitário) seria grande demais "
                                                  "para ser guardado.")));
        // Only the case where both arguments are zero gives notQuoted here. Negative values still
        // count as quoted.
        QCOMPARE(QuoteRules::status(0, 0), QuoteRules::notQuoted);
        QCOMPARE(QuoteRules::status(0, 1), QuoteRules::quoted);
        QCOMPARE(QuoteRules::status(-5, -10), QuoteRules::quoted);
    }
};

RUZODA_TEST(QuoteRulesTest)
#include "QuoteRulesTest.moc"
