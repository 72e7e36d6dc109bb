// Which catalogue lines describe an item's product: descriptions as two municipalities write the
// same product, and products that must not be taken for one another.
#include "catalogue/CatalogueMatch.h"
#include "TestRegistry.h"

#include <QTest>

// Data-driven QTest: each _data slot adds rows, and the slot of the same name runs once for each
// row.
class CatalogueMatchTest : public QObject {
    Q_OBJECT

private slots:
    // The expected stems and numbers follow the order in which they occur in the description.
    void wordsAreFoldedStemmedAndSorted_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("significant");
        QTest::addColumn<QStringList>("measures");
        // "26/6" splits at the slash into two measures, and the plurals reduce to their stems.
        QTest::newRow("plural, sizes apart")
            << "GRAMPOS 26/6 GALVANIZADOS" << QStringList{"gramp", "galvaniz"} << QStringList{"26", "6"};
        // Accents and capitals are removed. "1,0mm" yields the measures "1" and "0" and loses its
        // unit.
        QTest::newRow("accents, small letters, stop words")
            << "Caneta esferográfica, tinta azul, ponta média 1,0mm"
            << QStringList{"canet", "esferograf", "tint", "azul", "pont", "med"} << QStringList{"1", "0"};
        // Units stuck to numbers, as in "500MG/ML" and "2ML", are split off. "C/" and "UNIDADES"
        // leave no significant word.
        QTest::newRow("a size written together") << "DIPIRONA 500MG/ML AMPOLA 2ML C/ 10 UNIDADES"
                                                 << QStringList{"dipiron", "ampol"} << QStringList{"500", "2", "10"};
        // The significant list may be empty when a description holds only numbers.
        QTest::newRow("nothing but numbers") << "26/6" << QStringList{} << QStringList{"26", "6"};
    }
    void wordsAreFoldedStemmedAndSorted()
    {
        QFETCH(QString, description);
        QFETCH(QStringList, significant);
        QFETCH(QStringList, measures);
        const CatalogueWords::Words words = CatalogueWords::of(description);
        QCOMPARE(words.significant, significant);
        QCOMPARE(words.measures, measures);
        // Passing the words through the indexed form and back must give the same two lists.
        const CatalogueWords::Words back = CatalogueWords::fromIndexed(CatalogueWords::indexed(words));
        QCOMPARE(back.significant, significant);
        QCOMPARE(back.measures, measures);
    }

    // A row counts as the same product when coverage returns a value at all.
    void sameProductOrNot_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("matches");
        QTest::newRow("reworded, a word more") << "CANETA ESFEROGRAFICA AZUL PONTA MEDIA"
                                               << "CANETA ESFEROGRÁFICA, TINTA AZUL, PONTA MÉDIA 1,0MM" << true;
        QTest::newRow("the other way round") << "CANETA ESFEROGRÁFICA, TINTA AZUL, PONTA MÉDIA 1,0MM"
                                             << "CANETA ESFEROGRAFICA AZUL PONTA MEDIA" << true;
        QTest::newRow("plural, the size") << "GRAMPO PARA GRAMPEADOR 26/6"
                                          << "GRAMPOS 26/6 GALVANIZADOS" << true;
        QTest::newRow("accents and plurals") << "LÁPIS PRETO Nº 2"
                                             << "LAPIS PRETOS N 2" << true;
        QTest::newRow("word order") << "PAPEL SULFITE A4 BRANCO 75G"
                                    << "PAPEL A4 75 G/M2 BRANCO SULFITE" << true;
        QTest::newRow("abbreviations") << "DIPIRONA SODICA 500MG/ML SOLUCAO INJETAVEL AMPOLA 2ML"
                                       << "DIPIRONA SOD. 500 MG/ML SOL. INJ. AMP. 2 ML" << true;
        QTest::newRow("packaging words") << "DETERGENTE LIQUIDO NEUTRO 500ML"
                                         << "DETERGENTE NEUTRO LÍQUIDO FRASCO 500 ML" << true;
        QTest::newRow("shortened with a full stop") << "CANETA ESFEROG. AZUL"
                                                    << "CANETA ESFEROGRAFICA AZUL" << true;
        QTest::newRow("a plural the stemmer keeps") << "CLIPS NIQUELADO 2/0"
                                                    << "CLIPE NIQUELADO 2/0" << true;
        QTest::newRow("a line said more briefly") << "CADERNO UNIVERSITÁRIO CAPA DURA 96 FOLHAS"
                                                  << "CADERNO UNIVERSITARIO 96 FOLHAS" << true;
        // Compare "a line said more briefly" above: here the line drops RECICLADO and must not
        // match.
        QTest::newRow("a line of the product's name alone") << "PAPEL A4 RECICLADO"
                                                            << "PAPEL A4" << false;
        QTest::newRow("another colour") << "CANETA ESFEROGRAFICA VERMELHA"
                                        << "CANETA ESFEROGRAFICA AZUL" << false;
        QTest::newRow("another size") << "PAPEL A4 BRANCO"
                                      << "PAPEL A3 BRANCO" << false;
        QTest::newRow("another paper") << "PAPEL HIGIENICO FOLHA DUPLA"
                                       << "PAPEL SULFITE A4" << false;
        QTest::newRow("another product, same words") << "ENVELOPE BRANCO A4"
                                                     << "PAPEL BRANCO A4" << false;
        // Equal measures do not make a match when the product word differs.
        QTest::newRow("the stapler, not its staples") << "GRAMPEADOR 26/6"
                                                      << "GRAMPO 26/6" << false;
        QTest::newRow("a highlighter, not a pen") << "CANETA MARCA TEXTO AMARELA"
                                                  << "CANETA ESFEROGRAFICA AMARELA" << false;
        QTest::newRow("cardboard, not paper") << "PAPEL KRAFT"
                                              << "PAPELAO ONDULADO KRAFT" << false;
        // A single word or bare numbers in the item are never enough, even when the line contains
        // all of them.
        QTest::newRow("one word alone") << "COMPRIMIDO"
                                        << "PARACETAMOL 500 MG COMPRIMIDO" << false;
        QTest::newRow("numbers alone") << "26/6"
                                       << "GRAMPO 26/6" << false;
        // Sizes "G" and "M" differ, so no match. The next row matches "TAMANHO MÉDIO" with "TAM
        // M".
        QTest::newRow("another size") << "CAMISETA MALHA BRANCA MANGA CURTA TAM. G"
                                      << "CAMISETA MALHA BRANCA TAMANHO M" << false;
        QTest::newRow("a size in words") << "LUVA DE PROCEDIMENTO LATEX TAMANHO MÉDIO"
                                         << "LUVA PROCEDIMENTO LATEX TAM M" << true;
        // A line shorter than the item still matches when every one of its numbers is the item's.
        QTest::newRow("a line briefer than the item, its numbers the item's")
            << "PNEU NOVO 175/70 R13, RADIAL, COM SELO INMETRO, NÃO REMOLDADO"
            << "PNEU 175/70 R13" << true;
        // "M³" must meet "M3", and "ÓTICO" must meet "OPTICO".
        QTest::newRow("spellings: M³ and a silent P") << "MOUSE ÓTICO USB PEDRA M³"
                                                      << "MOUSE OPTICO USB PEDRA M3" << true;
    }
    void sameProductOrNot()
    {
        QFETCH(QString, item);
        QFETCH(QString, line);
        QFETCH(bool, matches);
        // Only whether a share is returned is checked, not its size.
        const std::optional<double> share =
            CatalogueMatch::coverage(CatalogueWords::of(item), CatalogueWords::of(line));
        QCOMPARE(share.has_value(), matches);
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its moc output is included right after.
RUZODA_TEST(CatalogueMatchTest)
#include "CatalogueMatchTest.moc"
