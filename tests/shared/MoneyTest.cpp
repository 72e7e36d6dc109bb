// Money in whole centavos: a float rounded half away from zero at the centavo after its 15
// significant digits, so that a price typed as 1,005 is 1,01 whatever its binary form.
#include "shared/Money.h"
#include "TestRegistry.h"
#include "shared/Formats.h"

#include <QTest>
#include <limits>

class MoneyTest : public QObject {
    Q_OBJECT

private slots:
    // Set once for the class: unitPriceText writes a decimal comma and full-stop groups under
    // these formats.
    void initTestCase() { Formats::applyProcessFormats(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void centavosOfFloats_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("centavos");
        QTest::addColumn<bool>("held");
        QTest::newRow("zero") << 0.0 << qint64(0) << true;
        QTest::newRow("below half a centavo") << 0.004999 << qint64(0) << true;
        // 0.005 is held just above half a centavo in binary, yet it is the 15-digit rounding that
        // makes it one centavo.
        QTest::newRow("half a centavo") << 0.005 << qint64(1) << true;
        QTest::newRow("tiny") << 1e-7 << qint64(0) << true;
        QTest::newRow("1,005 stored below") << 1.005 << qint64(101) << true;
        // 2.675 is held as 2.67499999999999982…, but at 15 significant digits it reads 2,675,
        // which rounds away from zero to 268.
        QTest::newRow("2,675 stored below") << 2.675 << qint64(268) << true;
        QTest::newRow("negative") << -2.675 << qint64(-268) << true;
        // 0.3 + 0.6 is 0.8999999999999999 in binary; 15 digits turn it into 0,9, so 90 centavos.
        QTest::newRow("a sum off by a bit") << 0.3 + 0.6 << qint64(90) << true;
        QTest::newRow("four places") << 1234.5678 << qint64(123457) << true;
        // The largest amount held is 99,999,999,999,999 centavos; 1e12 reais would be 10^14
        // centavos, one past it.
        QTest::newRow("largest held") << 999999999999.99 << qint64(99999999999999) << true;
        QTest::newRow("too large") << 1e12 << qint64(0) << false;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << qint64(0) << false;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << qint64(0) << false;
    }
    void centavosOfFloats()
    {
        QFETCH(double, value);
        QFETCH(qint64, centavos);
        QFETCH(bool, held);
        // Held rows expect an optional holding the centavos; the others expect nullopt.
        QCOMPARE(centavosIfHeld(value), held ? std::optional<qint64>(centavos) : std::nullopt);
    }

    void unitPricesShowCentavosAndOnlyTheDecimalsTheyHave_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("text");
        // Unit prices always show at least two decimals, and beyond the second only as many as the
        // value has, as 0,125 and 1.234,0125 show.
        QTest::newRow("whole") << 23.0 << "23,00";
        QTest::newRow("one decimal") << 12.5 << "12,50";
        QTest::newRow("three decimals") << 0.125 << "0,125";
        QTest::newRow("four decimals") << 1234.0125 << "1.234,0125";
        QTest::newRow("zero") << 0.0 << "0,00";
    }
    void unitPricesShowCentavosAndOnlyTheDecimalsTheyHave()
    {
        QFETCH(double, price);
        QFETCH(QString, text);
        QCOMPARE(unitPriceText(price), text);
    }
};

RUZODA_TEST(MoneyTest)
#include "MoneyTest.moc"
