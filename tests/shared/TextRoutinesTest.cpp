/*
 * Data-driven checks of the shared text helpers: trimming trailing spaces with a callback run per
 * removed space, telling blank text apart, replacing accented Portuguese letters and ordinal signs
 * with plain ones, and ordering strings with digit runs compared as numbers.
 */
#include "shared/TextRoutines.h"
#include "TestRegistry.h"

#include <QTest>
#include <algorithm>

class TextRoutinesTest : public QObject {
    Q_OBJECT

private slots:
    void trimKeepsLeadingSpacesAndProcessesEventsPerRemovedSpace()
    {
        int steps = 0;
        const QString original = QStringLiteral("  abc  ");
        // The callback runs once for each space removed: "  abc  " loses two, so steps reaches 2,
        // and the input string is left as it was.
        QCOMPARE(trimTrailingSpaces(original, [&] { ++steps; }), QStringLiteral("  abc"));
        QCOMPARE(steps, 2);
        QCOMPARE(original, QStringLiteral("  abc  "));
        // Only the space character is trimmed: a trailing tab stays, the callback is not called
        // and steps stays at 2.
        QCOMPARE(trimTrailingSpaces(QStringLiteral("a\t"), [&] { ++steps; }), QStringLiteral("a\t"));
        QCOMPARE(steps, 2);
    }

    void isBlank_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("blank");
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("three spaces") << QStringLiteral("   ") << true;
        QTest::newRow("space then letter") << QStringLiteral(" a") << false;
        // Only plain spaces count as blank: tabs, a non-breaking space or a mask of punctuation
        // and spaces make the text not blank.
        QTest::newRow("tabs only") << QStringLiteral("\t\t") << false;
        QTest::newRow("non-breaking space") << QStringLiteral("\u00A0") << false;
        QTest::newRow("empty CPF mask") << QStringLiteral("   .   .   -  ") << false;
    }

    void isBlank()
    {
        QFETCH(QString, text);
        QFETCH(bool, blank);
        QCOMPARE(::isBlank(text), blank);
    }

    void stripAccents_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stripped");
        // The ordinal signs º and ª become full stops, and accented letters lose their accents
        // while keeping their case.
        QTest::newRow("example") << QStringLiteral("Ação Nº 1ª Pão Útil") << QStringLiteral("Acao N. 1. Pao Util");
        QTest::newRow("whole table") << QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜºª")
                                     << QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCU..");
        // Accented letters outside the table, such as è or ñ, pass through unchanged.
        QTest::newRow("outside the table") << QStringLiteral("èìòùîëïñÈÑ") << QStringLiteral("èìòùîëïñÈÑ");
        QTest::newRow("empty") << QString() << QString();
    }

    void stripAccents()
    {
        QFETCH(QString, text);
        QFETCH(QString, stripped);
        QCOMPARE(::stripAccents(text), stripped);
    }

    void naturalOrderComparesDigitRunsAsNumbers()
    {
        // The list is already in the expected order: empty first, "01" before "1", "1.2" before
        // "1.10" since 2 < 10, "A2" before "A10", uppercase "B" before lowercase "b1", and the
        // non-Latin digit last.
        const QStringList ordered{"",    "01", "1",   "1.2", "1.10", "1.10a", "2",   "9",      "10",      "11", "100",
                                  "101", "A2", "A10", "B",   "b1",   "b01a",  "b1a", "item 3", "item 20", "١"};
        QStringList shuffled = ordered;
        // Reversing and then swapping two entries gives an input that is out of order, which the
        // sort must fully restore.
        std::reverse(shuffled.begin(), shuffled.end());
        std::swap(shuffled[3], shuffled[12]);
        std::stable_sort(shuffled.begin(), shuffled.end(), naturalLess);
        QCOMPARE(shuffled, ordered);
        // naturalLess must be a strict ordering: no text compares less than itself.
        for (const QString& text : ordered)
            QVERIFY2(!naturalLess(text, text), qPrintable(text));
    }
};

RUZODA_TEST(TextRoutinesTest)
#include "TextRoutinesTest.moc"
