// The price catalogue on its SQLite file: lines recorded, replaced and removed, suggestions by
// code and by description, and a file that is no catalogue.
#include "catalogue/PriceCatalogue.h"
#include "ErrorOf.h"
#include "TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Municipality keys. The tests below give the same tender and item numbers under both.
const QString campinas = QStringLiteral("46.068.425/0001-33");
const QString santos = QStringLiteral("58.200.015/0001-83");

// Builds a line in the field order of CatalogueLine: key, tender, item, municipality name, date,
// code, description, unit, quantity 10, brand and price. The brand is 'MARCA ' plus the item, so a
// suggestion names the line it came from. Lines given no code all share 000731.
CatalogueLine line(const QString& cnpj, const QString& tender, const QString& item, const QString& description,
                   double price, QDate date = QDate(2026, 3, 10), const QString& code = QStringLiteral("000731"))
{
    return {cnpj,        tender,
            item,        QStringLiteral("PREFEITURA"),
            date,        code,
            description, QStringLiteral("UN"),
            10.0,        QStringLiteral("MARCA ") + item,
            price};
}

// Renders a suggestion as tender, brand and price, or '-' when there is none. arg on a double
// prints the shortest form with a point, so 1.3 stays 1.3 and 22.0 prints as 22.
QString suggested(PriceCatalogue& catalogue, const QString& cnpj, const QString& code, const QString& description)
{
    const std::optional<Suggestion> suggestion = catalogue.suggest({cnpj, code, description, QStringLiteral("UN")});
    if (!suggestion)
        return QStringLiteral("-");
    return QStringLiteral("%1 %2 %3")
        .arg(suggestion->line.tender, suggestion->line.brand)
        .arg(suggestion->line.unitPrice);
}

} // namespace

class PriceCatalogueTest : public QObject {
    Q_OBJECT

private slots:
    // The same code from the same municipality comes first; another municipality's codes are its
    // own, so there the description decides.
    void suggestionsByCodeThenByDescription()
    {
        QTemporaryDir folder;
        PriceCatalogue catalogue(folder.filePath(PriceCatalogue::fileName));
        catalogue.record({line(campinas, "010/2025", "1", "CANETA ESFEROGRAFICA AZUL", 1.1, QDate(2025, 2, 1)),
                          line(campinas, "020/2026", "7", "CANETA ESFEROGRAFICA AZUL", 1.3, QDate(2026, 2, 1)),
                          line(santos, "003/2026", "2", "GRAMPOS 26/6 GALVANIZADOS", 4.5, QDate(2026, 1, 5), "X9")});
        // Both Campinas lines carry code 000731. The later-dated 020/2026 line is expected, though
        // its description shares no word with the query.
        QCOMPARE(suggested(catalogue, campinas, "000731", "QUALQUER COISA"), QStringLiteral("020/2026 MARCA 7 1.3"));
        // Santos has no line with this code, so the description decides. The two pen lines read
        // alike, and the later one is expected again.
        QCOMPARE(suggested(catalogue, santos, "000731", "CANETA ESFEROGRÁFICA, TINTA AZUL"),
                 QStringLiteral("020/2026 MARCA 7 1.3"));
        // No line has code 555, so Santos's staples line is suggested to Campinas from the
        // description alone, with GRAMPO matching GRAMPOS.
        QCOMPARE(suggested(catalogue, campinas, "555", "GRAMPO PARA GRAMPEADOR 26/6"),
                 QStringLiteral("003/2026 MARCA 2 4.5"));
        // Sharing 26/6 with the staples line is not enough for a stapler. On the next line, a pen
        // whose colour word appears in no line also gets nothing.
        QCOMPARE(suggested(catalogue, campinas, "555", "GRAMPEADOR DE MESA 26/6"), QStringLiteral("-"));
        QCOMPARE(suggested(catalogue, campinas, "555", "CANETA ESFEROGRAFICA VERMELHA"), QStringLiteral("-"));
    }

    // A line of the same municipality, tender and item replaces the one recorded before; removed,
    // it is no longer suggested. Tender numbers repeat across municipalities.
    void linesAreReplacedAndRemovedByTheirKey()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(PriceCatalogue::fileName);
        {
            // This scope closes the catalogue before the file is opened again below, which shows
            // the changes reached the file.
            PriceCatalogue catalogue(path);
            // The same tender and item under two municipality keys make two separate lines.
            catalogue.record({line(campinas, "010/2025", "1", "PAPEL SULFITE A4", 20),
                              line(santos, "010/2025", "1", "PAPEL SULFITE A4", 21)});
            // This has the same key as the first Campinas line, so the count stays at 2 and the
            // price 22 replaces 20.
            catalogue.record({line(campinas, "010/2025", "1", "PAPEL SULFITE A4 BRANCO", 22)});
            QCOMPARE(catalogue.lineCount(), 2);
            // The first list is empty. In the second, only the line's key matters: its description
            // is empty and its price is 0.
            catalogue.update({}, {line(santos, "010/2025", "1", {}, 0)});
        }
        PriceCatalogue reopened(path);
        QCOMPARE(reopened.lineCount(), 1);
        // Code '-' matches no line, so the description finds Campinas's replacing line, priced 22,
        // across municipalities.
        QCOMPARE(suggested(reopened, santos, "-", "PAPEL A4 SULFITE BRANCO"), QStringLiteral("010/2025 MARCA 1 22"));
        reopened.update({}, {line(campinas, "010/2025", "1", {}, 0)});
        QCOMPARE(suggested(reopened, santos, "-", "PAPEL A4 SULFITE BRANCO"), QStringLiteral("-"));
    }

    void searchFindsEveryWordTyped_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QStringList>("found");
        const QString coppered = QStringLiteral("GRAMPOS 26/6 COBREADOS");
        const QString galvanised = QStringLiteral("GRAMPO 26/6 GALVANIZADO");
        const QString blue = QStringLiteral("CANETA ESFEROGRÁFICA AZUL");
        const QString red = QStringLiteral("CANETA ESFEROGRAFICA VERMELHA");
        const QString paper = QStringLiteral("PAPEL SULFITE A4");
        const QString tenth = QStringLiteral("LAPIS PRETO N 2");
        const QString second = QStringLiteral("BORRACHA BRANCA");
        QTest::newRow("stemmed") << "grampos" << QStringList{coppered, galvanised};
        QTest::newRow("accents and case") << "caneta esferográfica" << QStringList{blue, red};
        QTest::newRow("every word") << "Caneta Azul" << QStringList{blue};
        QTest::newRow("a word missing") << "caneta verde" << QStringList{};
        QTest::newRow("numbers") << "26/6 grampo" << QStringList{coppered, galvanised};
        QTest::newRow("a number missing") << "grampo 23/8" << QStringList{};
        // A word cut short, point included, matches the words it begins.
        QTest::newRow("shortened") << "esferog." << QStringList{blue, red};
        // With no words, every line comes back, most recent tender first. 009/2026 of April 2026
        // comes first, with item 2 before item 10 because items are compared as numbers and not as
        // text. Then come March 2026, February 2026, June 2025, January 2025 and 2024.
        QTest::newRow("nothing typed, item 2 before 10")
            << " " << QStringList{second, tenth, blue, coppered, paper, galvanised, red};
        // Words taken as naming nothing are ignored, which leaves no words and so every line.
        QTest::newRow("only words that name no product")
            << "de com" << QStringList{second, tenth, blue, coppered, paper, galvanised, red};
    }

    // The most recent tender first, the items of one tender by number.
    void searchFindsEveryWordTyped()
    {
        QFETCH(QString, words);
        QFETCH(QStringList, found);
        QTemporaryDir folder;
        PriceCatalogue catalogue(folder.filePath(PriceCatalogue::fileName));
        catalogue.record({line(campinas, "010/2025", "1", "GRAMPO 26/6 GALVANIZADO", 4.5, QDate(2025, 1, 5)),
                          line(santos, "003/2026", "4", "GRAMPOS 26/6 COBREADOS", 4.9, QDate(2026, 2, 1)),
                          line(santos, "007/2026", "1", "CANETA ESFEROGRÁFICA AZUL", 1.3, QDate(2026, 3, 1)),
                          line(campinas, "001/2024", "2", "CANETA ESFEROGRAFICA VERMELHA", 1.1, QDate(2024, 5, 1)),
                          line(campinas, "011/2025", "3", "PAPEL SULFITE A4", 21, QDate(2025, 6, 1)),
                          line(santos, "009/2026", "10", "LAPIS PRETO N 2", 0.5, QDate(2026, 4, 1)),
                          line(santos, "009/2026", "2", "BORRACHA BRANCA", 0.4, QDate(2026, 4, 1))});
        QStringList descriptions;
        // The limit of 100 is above the seven lines, so no match is cut off.
        for (const CatalogueEntry& entry : catalogue.search(words, 100))
            descriptions.append(entry.line.description);
        QCOMPARE(descriptions, found);
        // countMatches must agree with the number of entries search returns without a limit.
        QCOMPARE(catalogue.countMatches(words), found.size());
        // A limit of 1 keeps one entry, or none when nothing matches.
        QCOMPARE(catalogue.search(words, 1).size(), std::min<qsizetype>(found.size(), 1));
    }

    // The lines named go, in one transaction, and stay gone; the others stay found.
    void removedLinesAreNoLongerFound()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(PriceCatalogue::fileName);
        {
            PriceCatalogue catalogue(path);
            catalogue.record({line(campinas, "010/2025", "1", "GRAMPO 26/6", 4.5, QDate(2025, 1, 5)),
                              line(santos, "003/2026", "4", "GRAMPOS 26/6", 4.9, QDate(2026, 2, 1)),
                              line(santos, "003/2026", "5", "PAPEL SULFITE A4", 21, QDate(2026, 2, 1))});
            const QList<CatalogueEntry> staples = catalogue.search(QStringLiteral("grampo"), 10);
            QCOMPARE(staples.size(), 2);
            // The two staples ids plus 999999, which no line has; the call is expected to go
            // through all the same.
            catalogue.removeLines({staples[0].id, staples[1].id, 999999});
        }
        PriceCatalogue reopened(path);
        QCOMPARE(reopened.lineCount(), 1);
        QVERIFY(reopened.search(QStringLiteral("grampos"), 10).isEmpty());
        // value(0) gives an empty entry when nothing is found, so the comparison fails instead of
        // reading past the list.
        QCOMPARE(reopened.search(QStringLiteral("papel"), 10).value(0).line.item, QStringLiteral("5"));
        QCOMPARE(suggested(reopened, santos, "-", "GRAMPO 26/6"), QStringLiteral("-"));
    }

    void aFileThatIsNoCatalogueIsRefused()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(PriceCatalogue::fileName);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x': a file with content that is not a SQLite database.
        file.write(QByteArray(4096, 'x'));
        file.close();
        // The constructor is expected to throw AppError. Its text has no trailing newline, unlike
        // what the command line prints.
        QCOMPARE(errorOf([&] { PriceCatalogue catalogue(path); }),
                 QStringLiteral("O catálogo de preços %1 não pôde ser aberto: o arquivo não é um banco de dados SQLite")
                     .arg(path));
    }
};

RUZODA_TEST(PriceCatalogueTest)
#include "PriceCatalogueTest.moc"
