/*
 * Checks the number, date and integer conversions of Formats under Brazilian conventions: masked
 * and general number text with a decimal comma, the stored shortest form, reading typed numbers,
 * stripping thousands separators, and the advice the error box adds. Formats::applyProcessFormats
 * sets state for the whole process, and several tests switch it to other locales, so the class
 * puts it back to pt_BR around its tests. Most slots are data-driven: each `_data` function
 * declares columns and rows that the matching slot fetches by name. Refused input surfaces as an
 * AppError whose text() is compared word for word.
 */
#include "shared/Formats.h"
#include "TestRegistry.h"
#include "shared/AppError.h"
#include "shared/Desktop.h"

#include <QRandomGenerator>
#include <QTest>
#include <cmath>
#include <cstring>
#include <limits>

class FormatsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test, so a locale chosen by one test's rows (en_US, de_CH, fr_FR) never
    // carries its separators into the next.
    void init() { Formats::applyProcessFormats(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    // Leaves the process formats at pt_BR once this class is done, whatever the last test applied.
    void cleanupTestCase() { Formats::applyProcessFormats(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void formatFloat_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("text");
        // In a mask '#' is an optional digit, '0' a required one, ',' asks for grouping and '.'
        // places the decimals; the output swaps them to the Brazilian full-stop groups and decimal
        // comma, as 1234.5 giving 1.234,5000 shows.
        const QString price = QStringLiteral("###,###,##0.0000");
        const QString quantity = QStringLiteral("###,###,##0.00");
        QTest::newRow("grouped price") << 1234.5 << price << QStringLiteral("1.234,5000");
        QTest::newRow("zero") << 0.0 << price << QStringLiteral("0,0000");
        QTest::newRow("millions") << -1234567.891 << price << QStringLiteral("-1.234.567,8910");
        // 0.125 is exact in binary, so these two rows show a true half rounding away from zero on
        // both signs: 0,13 and -0,13.
        QTest::newRow("half rounds up") << 0.125 << quantity << QStringLiteral("0,13");
        QTest::newRow("negative half") << -0.125 << quantity << QStringLiteral("-0,13");
        // Rounding 999.99995 to four places carries through every digit to 1000, which then gains
        // a group separator.
        QTest::newRow("rounding carries") << 999.99995 << price << QStringLiteral("1.000,0000");
        // A negative value that rounds to zero is shown without its minus sign.
        QTest::newRow("tiny negative") << -0.00001 << price << QStringLiteral("0,0000");
        QTest::newRow("report mask") << 1234.5 << QStringLiteral(",0.00") << QStringLiteral("1.234,50");
        QTest::newRow("report total") << 30.5 << QStringLiteral(",0.0000") << QStringLiteral("30,5000");
        // A '#' after the point drops trailing zero decimals: 0.5 shows one decimal, not two.
        QTest::newRow("optional decimals") << 0.5 << QStringLiteral("0.##") << QStringLiteral("0,5");
        QTest::newRow("ungrouped") << 1234.0 << QStringLiteral("0.00") << QStringLiteral("1234,00");
    }

    void formatFloat()
    {
        QFETCH(double, value);
        QFETCH(QString, mask);
        QFETCH(QString, text);
        QCOMPARE(Formats::formatFloat(value, mask), text);
    }

    void thousandsSeparatorNeverEqualsTheDecimalComma_data()
    {
        QTest::addColumn<QLocale>("system");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("price");
        QTest::newRow("pt_BR") << QLocale(QLocale::Portuguese, QLocale::Brazil) << QStringLiteral(".")
                               << QStringLiteral("1.234,5000");
        // en_US groups with a comma, which would clash with the decimal comma, so the full stop is
        // used in its place.
        QTest::newRow("en_US has a comma")
            << QLocale(QLocale::English, QLocale::UnitedStates) << QStringLiteral(".") << QStringLiteral("1.234,5000");
        // The Swiss separator is the right single quotation mark, kept because it differs from the
        // comma.
        QTest::newRow("de_CH") << QLocale(QLocale::German, QLocale::Switzerland) << QStringLiteral("’")
                               << QStringLiteral("1’234,5000");
    }

    void thousandsSeparatorNeverEqualsTheDecimalComma()
    {
        QFETCH(QLocale, system);
        QFETCH(QString, separator);
        QFETCH(QString, price);
        Formats::applyProcessFormats(system);
        QCOMPARE(Formats::thousandsSeparator(), separator);
        QCOMPARE(Formats::formatFloat(1234.5, u"###,###,##0.0000"), price);
    }

    void formatGeneral_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0");
        // Negative zero is shown without a sign, the same as zero.
        QTest::newRow("negative zero") << -0.0 << QStringLiteral("0");
        QTest::newRow("whole") << 625.0 << QStringLiteral("625");
        QTest::newRow("decimals") << 1.25 << QStringLiteral("1,25");
        QTest::newRow("negative") << -1.5 << QStringLiteral("-1,5");
        // The sum is 0.30000000000000004 in binary; at 15 significant digits the noise is gone and
        // 0,3 remains.
        QTest::newRow("binary noise") << 0.1 + 0.2 << QStringLiteral("0,3");
        QTest::newRow("a third") << 1.0 / 3 << QStringLiteral("0,333333333333333");
        QTest::newRow("ten-thousandth") << 0.0001 << QStringLiteral("0,0001");
        // Plain decimals stop at 0,0001; anything smaller takes the exponent form, written with a
        // capital E and no padding.
        QTest::newRow("hundred-thousandth") << 0.00001 << QStringLiteral("1E-5");
        QTest::newRow("small with digits") << -2.5e-7 << QStringLiteral("-2,5E-7");
        QTest::newRow("rounded to 15 digits") << 1.23456789012345678e-5 << QStringLiteral("1,23456789012346E-5");
        QTest::newRow("15 integer digits") << 999999999999999.0 << QStringLiteral("999999999999999");
        // At the other end, 15 integer digits stay plain and a 16th switches to the exponent form.
        QTest::newRow("16 integer digits") << 1e15 << QStringLiteral("1E15");
        QTest::newRow("huge") << 1.5e20 << QStringLiteral("1,5E20");
        // Sixteen nines rounded to 15 significant digits become 1 followed by 16 zeros, which then
        // needs the exponent form.
        QTest::newRow("rounds into exponent form") << 9999999999999999.0 << QStringLiteral("1E16");
        QTest::newRow("fraction") << 123456.789 << QStringLiteral("123456,789");
        // 15 digits would round it above the largest double: the shortest form that reads back.
        QTest::newRow("largest double") << std::numeric_limits<double>::max()
                                        << QStringLiteral("1,7976931348623157E308");
        // The same rule as the largest double holds for the one just below it, negated here to
        // cover the sign.
        QTest::newRow("next to the largest")
            << -std::nextafter(std::numeric_limits<double>::max(), 0.0) << QStringLiteral("-1,7976931348623155E308");
    }

    void formatGeneral()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(Formats::formatGeneral(value), text);
    }

    void generalFormReadsBack()
    {
        // Formatting what the text reads back to must give the same text, and the value must lie
        // within a relative 1e-14 of the original. For denorm_min that bound is smaller than any
        // nonzero gap between doubles, so it must read back exactly.
        for (double value :
             {0.0001, 0.00001, 1.5e20, 1.0 / 3, -123.456, 625.0, 2.5e-300, std::numeric_limits<double>::max(),
              -std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()}) {
            const QString text = Formats::formatGeneral(value);
            QCOMPARE(Formats::formatGeneral(Formats::readNumber(text)), text);
            QVERIFY(std::fabs(Formats::readNumber(text) - value) <= std::fabs(value) * 1e-14);
        }
    }

    // Data files written before hold Qt's shortest form of each number: every number must keep
    // its text, or an unchanged file would change at its next save.
    void storedNumbersKeepTheirText()
    {
        // Fixed cases cover both zeros, the edges of the exponent form, integers beyond exact
        // double range, and the largest and smallest normal and subnormal values.
        QList<double> values{0.0,
                             -0.0,
                             1.0,
                             -1.0,
                             0.1,
                             1e-5,
                             0.0001,
                             1e5,
                             1e6,
                             1234567.0,
                             1.5e300,
                             1e21,
                             1e22,
                             123456789012345678.0,
                             -4685301.7327811327,
                             1406984464562.0247,
                             2.5e-300,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::min()};
        // The fixed seed makes the 200,000 rounds the same on every run, so a failure can be
        // repeated.
        QRandomGenerator random(16);
        for (int i = 0; i < 200000; ++i) {
            const quint64 bits = random.generate64();
            double value = 0;
            std::memcpy(&value, &bits, sizeof value);
            // Each round adds three values: the raw 64 bits as a double (any exponent, NaN and
            // infinity included), the top 53 bits scaled by a power of two from −60 to 59, and a
            // two-decimal price between −100.000,00 and 99.999,99.
            values += {value, std::ldexp(double(bits >> 11), int(bits % 120) - 60),
                       (qint64(bits % 20000000) - 10000000) / 100.0};
        }
        for (double value : std::as_const(values)) {
            // Bit patterns that make NaN or infinity are skipped.
            if (!std::isfinite(value))
                continue;
            const QString text = Formats::storedNumber(value);
            // The stored text must match Qt's shortest 'g' form exactly; the message prints the
            // value with 17 significant digits, enough to tell any two doubles apart.
            if (text != QString::number(value, 'g', QLocale::FloatingPointShortest))
                QFAIL(qPrintable(QStringLiteral("%1 stored as %2").arg(value, 0, 'g', 17).arg(text)));
            // Reading the stored text must give back the very same double.
            QVERIFY(Formats::parseStoredNumber(text) == value);
        }
    }

    void readNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        // Accepted forms: a decimal comma, spaces around, either case of E, a signed exponent, a
        // leading plus, and a comma with no digits on one side.
        QTest::newRow("comma") << QStringLiteral("12,5") << 12.5;
        QTest::newRow("spaces around") << QStringLiteral("  12,5 ") << 12.5;
        QTest::newRow("exponent") << QStringLiteral("1E3") << 1000.0;
        QTest::newRow("small exponent") << QStringLiteral("1e-5") << 1e-5;
        QTest::newRow("signed exponent") << QStringLiteral("1,5E+20") << 1.5e20;
        QTest::newRow("plus") << QStringLiteral("+5") << 5.0;
        QTest::newRow("minus") << QStringLiteral("-0,5") << -0.5;
        QTest::newRow("leading comma") << QStringLiteral(",5") << 0.5;
        QTest::newRow("trailing comma") << QStringLiteral("5,") << 5.0;
        // Numbers too small for a double read as zero, unlike overflow, which is refused below.
        QTest::newRow("underflow is zero") << QStringLiteral("1E-400") << 0.0;
        QTest::newRow("underflow of many digits")
            << QStringLiteral("-0,") + QString(400, u'0') + QStringLiteral("1") << 0.0;
        QTest::newRow("smallest subnormal")
            << QStringLiteral("4,9406564584124654E-324") << std::numeric_limits<double>::denorm_min();
        // However many digits are typed, the text is rounded once to the nearest double.
        QTest::newRow("100 digits") << QString(100, u'1') + QStringLiteral("E-99") << 1.1111111111111112;
        QTest::newRow("many decimals") << QStringLiteral("0,") + QString(80, u'5') << 0.5555555555555556;
    }

    void readNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(Formats::readNumber(text), value);
    }

    void readNumberRefuses_data()
    {
        QTest::addColumn<QString>("text");
        // Refused forms include the full-stop decimal, grouped text, a tab where spaces would
        // pass, a repeated sign or comma, an exponent without digits, overflow, and INF and NAN.
        for (const char* text : {"12.5", "", " ", "1.234,5", "abc", "1E", "1,2,3", "--1", "1 2", "1E400", "-1E400",
                                 "1E-400E", "\t1", ",", "E5", "INF", "NAN"})
            QTest::newRow(text) << QString::fromLatin1(text);
    }

    void readNumberRefuses()
    {
        QFETCH(QString, text);
        try {
            Formats::readNumber(text);
            // Reached only when readNumber returned instead of throwing.
            QFAIL("accepted");
        } catch (const AppError& error) {
            QCOMPARE(error.text(), QStringLiteral("'%1' is not a valid floating point value").arg(text));
        }
    }

    void withoutThousandsSeparators_data()
    {
        QTest::addColumn<QLocale>("system");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("read");
        // The separator stripped is the current process's; it goes only when every group is in
        // place: a first group of one to three digits, then groups of exactly three, all before
        // the decimal comma. Otherwise the text comes back untouched.
        const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
        const QLocale swiss(QLocale::German, QLocale::Switzerland);
        const QLocale french(QLocale::French, QLocale::France); // a narrow no-break space
        const auto row = [](const char* name, const QLocale& system, const QString& text, const QString& read) {
            QTest::newRow(name) << system << text << read;
        };
        row("price", brazil, "1.234,6000", "1234,6000");
        row("millions, negative", brazil, "-12.345.678,5", "-12345678,5");
        row("whole", brazil, "1.234", "1234");
        row("sign and spaces", brazil, "  +100.000, ", "  +100000, ");
        // A leading group of a single zero still counts, so 0.001 becomes 0001.
        row("leading zero", brazil, "0.001", "0001");
        row("another separator", swiss, "1’234’567,5", "1234567,5");
        row("the full stop is no separator there", swiss, "1.234,5", "1.234,5");
        row("out of place there", swiss, "12’34", "12’34");
        row("a space as separator", french, "1\u202F234,5", "1234,5");
        row("a plain space is no separator", french, "1 234,5", "1 234,5");
        // Whitespace other than spaces around the number also leaves the text as it is.
        row("a line break after", brazil, "1.234\n", "1.234\n");
        row("a tab before", brazil, "\t1.234", "\t1.234");
        // Out of place: left as typed, for the reader to refuse by its own text.
        for (const char* text : {"1.23,5", "12.34", "1..234", ".123", "1.2345", "1234.567", "1.234.56", "1.234,567.890",
                                 "1,234.567", "1.234E3", "1.234,5 x", "1 .234", "1.234,-5"})
            row(text, brazil, text, text);
        // Without separators: left to the reader as they are.
        for (const char* text : {"1234,5", "1E3", "", "abc"})
            row(text, brazil, text, text);
    }

    void withoutThousandsSeparators()
    {
        QFETCH(QLocale, system);
        QFETCH(QString, text);
        QFETCH(QString, read);
        Formats::applyProcessFormats(system);
        QCOMPARE(Formats::withoutThousandsSeparators(text), read);
    }

    void dates()
    {
        QCOMPARE(Formats::formatDate(QDate(2015, 3, 10)), QStringLiteral("10/03/2015"));
        // A null date formats as an empty string.
        QCOMPARE(Formats::formatDate(QDate()), QString());
        // Whatever the system's language, a letter is dated in Portuguese, the day without a zero.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(Formats::formatLongDate(QDate(2026, 12, 13)), QStringLiteral("13 de dezembro de 2026"));
        QCOMPARE(Formats::formatLongDate(QDate(2027, 3, 1)), QStringLiteral("1 de março de 2027"));
        // Puts the default locale back so the English one chosen above does not reach later tests.
        QLocale::setDefault(QLocale::system());
        QCOMPARE(Formats::readDate(QStringLiteral("10/03/2015")), QDate(2015, 3, 10));
        // Day and month may have one digit, but the year needs four and the separators must be
        // slashes.
        QCOMPARE(Formats::readDate(QStringLiteral("1/3/2015")), QDate(2015, 3, 1));
        for (const char* text :
             {"", "31/02/2015", "10-03-2015", "10/03/15", "aa/bb/cccc", " 10/03/2015", "10/03/2015/1"}) {
            try {
                Formats::readDate(QString::fromLatin1(text));
                QFAIL(text);
            } catch (const AppError& error) {
                QCOMPARE(error.text(), QStringLiteral("'%1' is not a valid date").arg(QString::fromLatin1(text)));
            }
        }
    }

    void integers()
    {
        QCOMPARE(Formats::readInteger(QStringLiteral("7")), 7);
        QCOMPARE(Formats::readInteger(QStringLiteral("-12")), -12);
        // Unlike readNumber, readInteger refuses surrounding spaces, a bare plus and values past
        // the int range.
        for (const char* text : {" ", "_", "+", "a", "", "99999999999", "1 "}) {
            try {
                Formats::readInteger(QString::fromLatin1(text));
                QFAIL(text);
            } catch (const AppError& error) {
                QCOMPARE(error.text(),
                         QStringLiteral("'%1' is not a valid integer value").arg(QString::fromLatin1(text)));
            }
        }
    }

    // The error box keeps the English line and ends with what to type instead, after any line
    // added to it; the error's own text, as files and layouts keep it, has no advice.
    void theErrorBoxAdvisesInPortuguese_data()
    {
        // The advice follows the error's kind: the decimal comma for floats, the dd/mm/aaaa form
        // for dates, plain digits for integers.
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("shown");
        const QString comma = QStringLiteral("Use vírgula para os decimais, por exemplo 12,5.");
        QTest::newRow("a price") << Formats::invalidFloatText("12.5")
                                 << "'12.5' is not a valid floating point value.\n" + comma;
        QTest::newRow("with its file line")
            << withFollowingLine(withFollowingLine(Formats::invalidFloatText("1,2,3"), "Arquivo itens.for, linha 7."),
                                 "Nenhum dado foi alterado.")
            << "'1,2,3' is not a valid floating point value.\nArquivo itens.for, linha 7.\nNenhum dado foi "
               "alterado.\n"
                   + comma;
        QTest::newRow("a date") << Formats::invalidDateText("2026-12-13")
                                << "'2026-12-13' is not a valid date.\nUse o formato dd/mm/aaaa.";
        QTest::newRow("an integer") << Formats::invalidIntegerText("1.5")
                                    << "'1.5' is not a valid integer value.\nUse só algarismos, por exemplo 12.";
        QTest::newRow("a date typed as digits")
            << Formats::invalidDateText("12") << "'12' is not a valid date.\nUse o formato dd/mm/aaaa.";
        QTest::newRow("an integer with decimals") << Formats::invalidIntegerText("1,5")
                                                  << "'1,5' is not a valid integer value.\nUse só algarismos, por "
                                                     "exemplo 12.";
        // No advice is added for INF, or for numbers such as +1e400 and 1E300 that are refused for
        // their size rather than their form.
        QTest::newRow("infinity") << Formats::invalidFloatText("INF") << "'INF' is not a valid floating point value.";
        QTest::newRow("a number refused for its size, small e")
            << Formats::invalidFloatText("+1e400") << "'+1e400' is not a valid floating point value.";
        QTest::newRow("a number refused for its size")
            << withFollowingLine(Formats::invalidFloatText("1E300"), "O Preço Total seria grande demais.")
            << "'1E300' is not a valid floating point value.\nO Preço Total seria grande demais.";
        // An error that is not a conversion only gets a closing full stop when it lacks one, and
        // one that already ends with a full stop is shown unchanged.
        QTest::newRow("another error") << "Disco cheio"
                                       << "Disco cheio.";
        QTest::newRow("quoted, but not a conversion") << "'x' não é um preço."
                                                      << "'x' não é um preço.";
    }
    void theErrorBoxAdvisesInPortuguese()
    {
        QFETCH(QString, error);
        QFETCH(QString, shown);
        QCOMPARE(errorBoxText(error), shown);
    }
};

RUZODA_TEST(FormatsTest)
#include "FormatsTest.moc"
