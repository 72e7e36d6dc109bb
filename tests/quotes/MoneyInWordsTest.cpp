// Amounts of money written out, as a proposal states its value.
#include "quotes/MoneyInWords.h"
#include "ErrorOf.h"
#include "TestRegistry.h"

#include <QTest>

// Each row of words_data gives an amount in centavos and the exact Portuguese text moneyInWords
// must return for it. words then checks that one call per row returns that text.
class MoneyInWordsTest : public QObject {
    Q_OBJECT

private slots:
    void words_data()
    {
        QTest::addColumn<qint64>("centavos");
        QTest::addColumn<QString>("words");
        // The expected text doubles as the row's name, so a failing row is reported by its words,
        // and no two rows may share the same text.
        const auto row = [](qint64 centavos, const char* words) {
            QTest::newRow(words) << centavos << QString::fromUtf8(words);
        };
        row(0, "zero reais");
        row(1, "um centavo");
        row(2, "dois centavos");
        row(99, "noventa e nove centavos");
        row(100, "um real");
        row(200, "dois reais");
        row(101, "um real e um centavo");
        row(1610, "dezesseis reais e dez centavos");
        row(1719, "dezessete reais e dezenove centavos");
        row(10000, "cem reais");
        row(10100, "cento e um reais");
        row(20000, "duzentos reais");
        row(30500, "trezentos e cinco reais");
        row(55555, "quinhentos e cinquenta e cinco reais e cinquenta e cinco centavos");
        row(99900, "novecentos e noventa e nove reais");
        row(100000, "mil reais");
        row(100100, "mil e um reais");
        // As these rows expect, a group after "mil" is joined with "e" when it is a round hundred
        // (1100 reais) or below a hundred (1001 reais). Otherwise it follows a comma, as in 1234
        // reais.
        row(110000, "mil e cem reais");
        row(123400, "mil, duzentos e trinta e quatro reais");
        row(2100000, "vinte e um mil reais");
        row(10000000, "cem mil reais");
        row(99999999, "novecentos e noventa e nove mil, novecentos e noventa e nove reais e noventa e nove centavos");
        // 100000000 centavos are exactly one million reais, which takes "de reais". When anything
        // but centavos follows the million, as in the next rows, there is no "de".
        row(100000000, "um milhão de reais");
        row(100000100, "um milhão e um reais");
        row(100100000, "um milhão e mil reais");
        row(250000000, "dois milhões e quinhentos mil reais");
        // 200000001 centavos are two million reais and one centavo. A whole million keeps "de
        // reais" even when centavos follow.
        row(200000001, "dois milhões de reais e um centavo");
        row(123456789, "um milhão, duzentos e trinta e quatro mil, quinhentos e sessenta e sete reais e oitenta e "
                       "nove centavos");
        row(100000000000, "um bilhão de reais");
        row(300000000000, "três bilhões de reais");
        row(100000000100, "um bilhão e um reais");
        row(123400000000, "um bilhão, duzentos e trinta e quatro milhões de reais");
        // 99999999999999 centavos is the largest amount given in words. The refusal test below
        // uses the next centavo up.
        row(99999999999999, "novecentos e noventa e nove bilhões, novecentos e noventa e nove milhões, novecentos e "
                            "noventa e nove mil, novecentos e noventa e nove reais e noventa e nove centavos");
    }

    void words()
    {
        QFETCH(qint64, centavos);
        QFETCH(QString, words);
        QCOMPARE(moneyInWords(centavos), words);
    }

    void amountsOutOfReachAreRefused()
    {
        // The two amounts lie just outside the range: one centavo below zero, and one above the
        // largest row of words_data.
        for (const qint64 centavos : {qint64(-1), qint64(100000000000000)})
            QCOMPARE(errorOf([&] { moneyInWords(centavos); }),
                     QStringLiteral("O valor está fora do alcance do valor por extenso."));
    }
};

RUZODA_TEST(MoneyInWordsTest)
#include "MoneyInWordsTest.moc"
