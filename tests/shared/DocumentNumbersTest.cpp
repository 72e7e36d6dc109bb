// Check digits of the CPF and the CNPJ.
#include "shared/DocumentNumbers.h"
#include "ErrorOf.h"
#include "TestRegistry.h"

#include <QTest>

using CheckDigits = bool (*)(const QString&);

class DocumentNumbersTest : public QObject {
    Q_OBJECT

private slots:
    void checkDigits_data()
    {
        QTest::addColumn<CheckDigits>("check");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        const CheckDigits cpf = &isValidCpf;
        const CheckDigits cnpj = &isValidCnpj;

        QTest::newRow("CPF masked") << cpf << QStringLiteral("123.456.789-09") << true;
        QTest::newRow("CPF unmasked") << cpf << QStringLiteral("12345678909") << true;
        QTest::newRow("CPF wrong check digits") << cpf << QStringLiteral("123.456.789-00") << false;
        QTest::newRow("CPF of ones") << cpf << QStringLiteral("111.111.111-11") << true;
        QTest::newRow("CPF of zeros") << cpf << QStringLiteral("000.000.000-00") << true;
        QTest::newRow("CNPJ masked") << cnpj << QStringLiteral("11.222.333/0001-81") << true;
        QTest::newRow("CNPJ unmasked") << cnpj << QStringLiteral("11222333000181") << true;
        QTest::newRow("CNPJ wrong check digit") << cnpj << QStringLiteral("11.222.333/0001-80") << false;
        QTest::newRow("CNPJ of ones") << cnpj << QStringLiteral("11.111.111/1111-11") << false;
        QTest::newRow("CNPJ of zeros") << cnpj << QStringLiteral("00.000.000/0000-00") << true;

        // Nothing before the check digits: both sums are 0, so both digits are 0.
        QTest::newRow("CPF 00") << cpf << QStringLiteral("00") << true;
        QTest::newRow("CNPJ 00") << cnpj << QStringLiteral("00") << true;
        QTest::newRow("CPF one character") << cpf << QStringLiteral("0") << false;
        QTest::newRow("CNPJ one character") << cnpj << QStringLiteral("0") << false;
        QTest::newRow("CPF empty") << cpf << QString() << false;
        QTest::newRow("CNPJ empty") << cnpj << QString() << false;

        // The digits before give 09, but the last two characters are compared as they stand.
        QTest::newRow("mask character among the check digits") << cpf << QStringLiteral("123.456.789.-0") << false;
        QTest::newRow("mask character alone before a digit") << cnpj << QStringLiteral("-0") << false;
        QTest::newRow("space among the check digits") << cpf << QStringLiteral("123.456.789- 9") << false;
        QTest::newRow("capital among the check digits") << cnpj << QStringLiteral("12.ABC.345/01DE-3A") << false;
        QTest::newRow("mask characters out of place") << cpf << QStringLiteral("123.456.78-909") << true;

        // 123456789 alone gives S1 = 210 and S2 = 255. The weights go on falling: 012 at k = 10..12
        // adds 0·1 + 1·0 + 2·(−1) to S1 = 208, r = 10, D1 = 1, and 0·2 + 1·1 + 2·0 to S2 = 256;
        // 256 + 2·1 = 258, r = 5, D2 = 6.
        QTest::newRow("CPF with three digits more") << cpf << QStringLiteral("12345678901216") << true;
        // 112223330001 gives S1 = 102, S2 = 104. 999 at k = 13..15 has first weights 1, 0, −1 (adding
        // 0), D1 = 11 − 3 = 8, and second weights 2, 1, 0 (adding 27): 131 + 16 = 147, r = 4, D2 = 7.
        QTest::newRow("CNPJ with three digits more") << cnpj << QStringLiteral("11222333000199987") << true;
        // A 9 as 15th digit weighs −4 and −3: S1 = −36, r = −3, D1 = 0; S2 = −27, r = −5, D2 = 0.
        // A modulo rounding down would give r = 8, D1 = 3, then S2 = −21, r = 1, D2 = 0: "30".
        QTest::newRow("negative sums") << cpf << QStringLiteral("00000000000000900") << true;
        QTest::newRow("negative sums, remainder rounded down") << cpf << QStringLiteral("00000000000000930") << false;
        // 30,000 nines: S1 = 9·(11·30000 − 30000·30001/2) = −4,047,165,000, which wraps to
        // 247,802,296, r = 5, D1 = 6; S2 = −4,046,895,000 wraps to 248,072,296, + 12, r = 0, D2 = 0.
        // Unwrapped sums would give r = −10 and −5, hence "00".
        QTest::newRow("sums wrap at 32 bits") << cpf << QString(30000, u'9') + QStringLiteral("60") << true;

        // A CPF under the CNPJ weights 5 4 3 2 9 8 7 6 5 and 6 5 4 3 2 9 8 7 6: S1 = 265, r = 1,
        // D1 = 0; S2 = 270, r = 6, D2 = 5.
        QTest::newRow("CPF given to the CNPJ routine") << cnpj << QStringLiteral("123.456.789-09") << false;
        QTest::newRow("CPF with CNPJ check digits") << cnpj << QStringLiteral("123.456.789-05") << true;
        QTest::newRow("CNPJ given to the CPF routine") << cpf << QStringLiteral("11.222.333/0001-81") << false;

        QTest::newRow("alphanumeric CNPJ") << cnpj << QStringLiteral("12.ABC.345/01DE-35") << true;
        QTest::newRow("alphanumeric CNPJ unmasked") << cnpj << QStringLiteral("12ABC34501DE35") << true;
        QTest::newRow("alphanumeric CNPJ wrong check digit") << cnpj << QStringLiteral("12.ABC.345/01DE-36") << false;
        QTest::newRow("letter changed") << cnpj << QStringLiteral("12.BBC.345/01DE-35") << false;
        // L is 28, A is 17: the third character's weights 3 and 4 add 33 and 44, both multiples of 11.
        QTest::newRow("letter changed by 11") << cnpj << QStringLiteral("12.LBC.345/01DE-35") << true;
        QTest::newRow("letters and digits") << cnpj << QStringLiteral("AB.12C.D34/EF56-02") << true;
        QTest::newRow("letters and digits unmasked") << cnpj << QStringLiteral("AB12CD34EF5602") << true;
        QTest::newRow("letters from the end") << cnpj << QStringLiteral("Z9.Y8X.7W6/V5U4-29") << true;
        QTest::newRow("letters from the end unmasked") << cnpj << QStringLiteral("Z9Y8X7W6V5U429") << true;
        QTest::newRow("letters in the root") << cnpj << QStringLiteral("00.ABC.DEF/0001-57") << true;
        QTest::newRow("letters in the root unmasked") << cnpj << QStringLiteral("00ABCDEF000157") << true;
    }

    void checkDigits()
    {
        QFETCH(CheckDigits, check);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(check(text), valid);
    }

    void conversionError_data()
    {
        QTest::addColumn<CheckDigits>("check");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        const CheckDigits cpf = &isValidCpf;
        const CheckDigits cnpj = &isValidCnpj;
        const auto invalid = [](QStringView character) {
            return QStringLiteral("'%1' is not a valid integer value").arg(character);
        };

        QTest::newRow("CPF with seven digits typed") << cpf << QStringLiteral("123.456.7  -  ") << invalid(u" ");
        QTest::newRow("empty CPF mask") << cpf << QStringLiteral("   .   .   -  ") << invalid(u" ");
        QTest::newRow("empty CNPJ mask") << cnpj << QStringLiteral("  .   .   /    -  ") << invalid(u" ");
        QTest::newRow("mask blank") << cpf << QStringLiteral("123.456.78_-09") << invalid(u"_");
        QTest::newRow("plus sign") << cpf << QStringLiteral("+12345678909") << invalid(u"+");
        QTest::newRow("capital in a CPF") << cpf << QStringLiteral("123.456.78A-09") << invalid(u"A");
        QTest::newRow("lower-case CNPJ") << cnpj << QStringLiteral("12.abc.345/01de-35") << invalid(u"a");
        QTest::newRow("lower-case after a capital") << cnpj << QStringLiteral("12.Abc.345/01DE-35") << invalid(u"b");
        QTest::newRow("between the digits and the capitals")
            << cnpj << QStringLiteral("12.@BC.345/01DE-35") << invalid(u"@");
        QTest::newRow("past Z") << cnpj << QStringLiteral("12.[BC.345/01DE-35") << invalid(u"[");
        QTest::newRow("digit of another script") << cpf << QStringLiteral(u"١23.456.789-09") << invalid(u"١");
        QTest::newRow("character outside the BMP") << cnpj << QStringLiteral(u"12.😀BC.345/01DE-35") << invalid(u"😀");
    }

    void conversionError()
    {
        QFETCH(CheckDigits, check);
        QFETCH(QString, text);
        QFETCH(QString, error);
        QCOMPARE(errorOf([&] { check(text); }), error);
    }
};

RUZODA_TEST(DocumentNumbersTest)
#include "DocumentNumbersTest.moc"
