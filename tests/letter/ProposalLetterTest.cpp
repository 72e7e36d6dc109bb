/*
 * Tests the letter without the user interface. Rows go into a LetterFixture, readLetterSource
 * turns the tables into facts, and prepareProposalLetter lays them out with fixed terms and a
 * fixed date. The results are checked as the texts of each prepared page and, for some tests, as
 * the text pdftotext pulls from the written PDF. Further tests cover roundedCentavos, the messages
 * for missing data and the items whose totals are off.
 */
#include "documents/ProposalLetter.h"
#include "LetterFixture.h"
#include "ReportFixture.h"
#include "TestRegistry.h"
#include "report/ReportExports.h"
#include "shared/AppError.h"
#include "shared/Money.h"

#include <QTest>

namespace {

// A fixed date keeps the date line predictable, as in "CAMPINAS, 13 de dezembro de 2026."
const QDate letterDate(2026, 12, 13);
const LetterTerms terms{QStringLiteral("60 (sessenta) dias"), QStringLiteral("CAMPINAS")};

LetterContents factsOf(const LetterFixture& fixture)
{
    // The facts are returned even when something is missing; the warning puts the reason in the
    // log, and the test's own checks then fail.
    const LetterSource source = readLetterSource(fixture.tables(), letterTenderNumber);
    if (!source.missing.isEmpty())
        qWarning("%s", qPrintable(source.missing));
    return source.facts;
}

// The paragraph that begins with `start`, its lines joined again: it ends where the validity begins.
QString paragraph(const QStringList& texts, const QString& start)
{
    // If no line starts with `start`, line reaches the end and the result is an empty string.
    qsizetype line = 0;
    while (line < texts.size() && !texts[line].startsWith(start))
        ++line;
    QStringList lines;
    while (line < texts.size() && !texts[line].startsWith(QStringLiteral("Validade")))
        lines.append(texts[line++]);
    return lines.join(u' ');
}

QString pdfText(const PreparedReport& letter, const QString& path)
{
    writePdf(letter, path);
    // -layout keeps each page's layout in the text, and "-" sends the text to standard output,
    // which run returns.
    return QString::fromUtf8(run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}));
}

} // namespace

class ProposalLetterTest : public QObject {
    Q_OBJECT

private slots:
    void theLetterNamesTheTenderTheSupplierAndEveryQuotedItem_data()
    {
        QTest::addColumn<QString>("personType");
        QTest::addColumn<QString>("document");
        QTest::newRow("company") << "J"
                                 << "CNPJ: 12.ABC.345/01DE-35";
        QTest::newRow("natural person") << "F"
                                        << "CPF: 111.444.777-35";
    }

    // Quoted items only, in item order; the items of another tender are not counted at all.
    void theLetterNamesTheTenderTheSupplierAndEveryQuotedItem()
    {
        QFETCH(QString, personType);
        QFETCH(QString, document);
        // Belongs to tender 001/2026 and must not appear in the letter or be counted.
        QVariantMap otherTender = letterItem("9", 1, 5, 5);
        otherTender["NUM_PREGAO"] = "001/2026";
        // 10 × 12.5 = 125. Item 2 is not quoted, and item 4 has an empty status, which counts as
        // not quoted too, giving two items not quoted. 3 × 333.3333 = 999.9999, shown as 1.000,00.
        const LetterFixture fixture(letterTender(),
                                    {letterItem("1", 10, 12.5, 125), letterItem("2", 1, 0, 0, "NÃO COTOU"),
                                     letterItem("3", 3, 333.3333, 999.9999), letterItem("4", 2, 0, 0, {}),
                                     letterItem("5", 1, 109.56, 109.56), otherTender},
                                    letterSupplier(personType));
        const LetterContents facts = factsOf(fixture);
        const PreparedReport letter = prepareProposalLetter(facts, terms, letterDate);
        const QStringList texts = letterTexts(letter);
        for (const char* expected :
             {"À", "PREFEITURA MUNICIPAL DE EXEMPLO", "CNPJ: 98.765.432/0001-98", "Pregão nº 045/2026",
              "Prazo para entrega das propostas: 20/12/2026", "CARTA PROPOSTA", "Fornecedor: COMERCIAL EXEMPLO LTDA",
              "Representante: MARIA DA SILVA, CPF 529.982.247-25, RG 12.345.678-9", "Itens não cotados: 2",
              "Validade da proposta: 60 (sessenta) dias.", "CAMPINAS, 13 de dezembro de 2026.", "MARIA DA SILVA",
              "CPF 529.982.247-25", "Página 1 de 1"})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(texts.contains(document));
        // filter keeps the order of the texts, so this checks both which items appear and their
        // order.
        QCOMPARE(texts.filter(QStringLiteral("PRODUTO ")), QStringList({"PRODUTO 1", "PRODUTO 3", "PRODUTO 5"}));
        // The unit price 333,3333 keeps four decimals, while the totals are rounded to centavos.
        for (const char* line : {"10,00", "12,50", "125,00", "3,00", "333,3333", "1.000,00", "109,56"})
            QVERIFY2(texts.contains(QString::fromLatin1(line)), line);
        // 125,00 + 1.000,00 + 109,56, the words wrapped within the page's width.
        QVERIFY2(paragraph(texts, QStringLiteral("Valor global"))
                     .startsWith(QStringLiteral("Valor global da proposta: R$ 1.234,56 (mil, duzentos e trinta e "
                                                "quatro reais e cinquenta e seis centavos).")),
                 qPrintable(paragraph(texts, QStringLiteral("Valor global"))));

        // simplified joins the PDF's lines and collapses the layout spaces, so phrases split
        // across lines still match.
        const QString pdf = pdfText(letter, fixture.path(QStringLiteral("carta.pdf"))).simplified();
        for (const char* expected :
             {"Pregão nº 045/2026", "COMERCIAL EXEMPLO LTDA", "PRODUTO 3", "Itens não cotados: 2",
              "R$ 1.234,56 (mil, duzentos e trinta e quatro reais e cinquenta e seis centavos)", "Página 1 de 1"})
            QVERIFY2(pdf.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(!pdf.contains(QStringLiteral("PRODUTO 2")));
    }

    // Numbers that are not padded are listed as a reader counts them, and so are the items whose
    // total is off.
    void itemsAreListedAsAReaderCountsThem()
    {
        QList<QVariantMap> items;
        // Each item has 1 × 2 against a total of 3, so every item is mismatched, and that list
        // must follow the same order.
        for (const char* number : {"10", "2", "1.10", "1", "1.2", "100", "11"})
            items.append(letterItem(QString::fromLatin1(number), 1, 2, 3));
        const LetterFixture fixture(letterTender(), items, letterSupplier());
        const LetterContents facts = factsOf(fixture);
        // Compared part by part as numbers: 1.2 comes before 1.10 because 2 < 10, and 2 before 10.
        const QStringList ordered{"1", "1.2", "1.10", "2", "10", "11", "100"};
        QCOMPARE(facts.mismatchedItems, ordered);
        QStringList products;
        for (const QString& number : ordered)
            products.append(QStringLiteral("PRODUTO ") + number);
        QCOMPARE(letterTexts(prepareProposalLetter(facts, terms, letterDate)).filter(QStringLiteral("PRODUTO ")),
                 products);
    }

    void centavos_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("centavos");
        QTest::newRow("a tie, exact in binary") << 0.125 << qint64(13);
        // The nearest double to 1.005 lies just below it, yet 101 is expected, so the decimal tie
        // rounds up.
        QTest::newRow("a tie whose double lies below it") << 1.005 << qint64(101);
        QTest::newRow("another") << 2.675 << qint64(268);
        QTest::newRow("a product with binary noise above") << 3 * 0.335 << qint64(101);
        QTest::newRow("below half") << 0.0049 << qint64(0);
        QTest::newRow("away from zero") << -0.125 << qint64(-13);
        // The largest value accepted; 1e12, one centavo more, is refused below.
        QTest::newRow("the largest amount in words") << 999999999999.99 << qint64(99999999999999);
    }

    void centavos()
    {
        QFETCH(double, value);
        QFETCH(qint64, centavos);
        QCOMPARE(roundedCentavos(value), centavos);
    }

    void anAmountTooLargeIsRefused()
    {
        // Values too large for the amount in words, including infinity, throw AppError.
        for (const double value : {1e12, 1e300, std::numeric_limits<double>::infinity()})
            QVERIFY_THROWS_EXCEPTION(AppError, roundedCentavos(value));
    }

    void totalsAreRoundedOnceThenAdded_data()
    {
        QTest::addColumn<QList<double>>("totals");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("value");
        // Each 0.125 rounds to 0,13 and the sum is 0,26; rounding the sum of 0.25 would give 0,25.
        QTest::newRow("two halves up") << QList<double>{0.125, 0.125} << QStringList{"0,13", "0,13"}
                                       << "R$ 0,26 (vinte e seis centavos).";
        // Summed before rounding, the three would make 3,01.
        QTest::newRow("three rounded down")
            << QList<double>{1.004, 1.004, 1.004} << QStringList{"1,00", "1,00", "1,00"} << "R$ 3,00 (três reais).";
    }

    void totalsAreRoundedOnceThenAdded()
    {
        QFETCH(QList<double>, totals);
        QFETCH(QStringList, lines);
        QFETCH(QString, value);
        QList<QVariantMap> items;
        for (const double total : totals)
            items.append(letterItem(QString::number(items.size() + 1), 1, total, total));
        const LetterFixture fixture(letterTender(), items, letterSupplier());
        const LetterContents facts = factsOf(fixture);
        QVERIFY(facts.mismatchedItems.isEmpty());
        const QStringList texts = letterTexts(prepareProposalLetter(facts, terms, letterDate));
        const qsizetype first = texts.indexOf(QStringLiteral("PRODUTO 1"));
        for (qsizetype i = 0; i < lines.size(); ++i)
            QCOMPARE(texts.at(first + i * 8 + 5), lines[i]);
        QCOMPARE(paragraph(texts, QStringLiteral("Valor global")),
                 QStringLiteral("Valor global da proposta: ") + value);
    }

    // Past the first page, the item table goes on under its heading again.
    void aLongLetterRepeatsTheItemHeadingOnEveryPage()
    {
        QList<QVariantMap> items;
        for (int i = 1; i <= 90; ++i) {
            // Three-digit numbers keep the order plain, and the long description wraps, so 90
            // items fill at least three pages.
            QVariantMap item = letterItem(QString::number(i).rightJustified(3, u'0'), 2, 1.5, 3);
            item["DESCRICAO"] =
                QStringLiteral("PRODUTO %1 ").arg(i) + QString(u'X').repeated(60) + u' ' + QString(u'Y').repeated(60);
            items.append(item);
        }
        const LetterFixture fixture(letterTender(), items, letterSupplier());
        const PreparedReport letter = prepareProposalLetter(factsOf(fixture), terms, letterDate);
        const qsizetype pages = letter.pages.size();
        QVERIFY(pages >= 3);
        qsizetype pagesWithItems = 0;
        for (qsizetype page = 0; page < pages; ++page) {
            const QStringList texts = pageTexts(letter.pages[page]);
            // The second text of every page is its "Página n de N" line, with N the page count.
            QCOMPARE(texts.at(1), QStringLiteral("Página %1 de %2").arg(page + 1).arg(pages));
            // The first page is skipped because it has the heading anyway, and pages without items
            // carry no heading.
            if (page == 0 || texts.filter(QStringLiteral("PRODUTO ")).isEmpty())
                continue;
            ++pagesWithItems;
            QCOMPARE(texts.mid(2, 3), QStringList({"Item", "Código", "Descrição"}));
        }
        QVERIFY(pagesWithItems >= 2);
        const QString pdf = pdfText(letter, fixture.path(QStringLiteral("longa.pdf")));
        qsizetype at = 0;
        for (int i = 1; i <= 90; ++i) {
            at = pdf.indexOf(QStringLiteral("PRODUTO %1 ").arg(i), at);
            QVERIFY2(at >= 0, qPrintable(QString::number(i)));
        }
        // One heading per continued page plus the one on the first page.
        QCOMPARE(pdf.count(QStringLiteral("Descrição")), pagesWithItems + 1);
        QVERIFY(pdf.contains(QStringLiteral("Página %1 de %1").arg(pages)));
        // 90 items × 3 = 270.
        QVERIFY(pdf.contains(QStringLiteral("R$ 270,00 (duzentos e setenta reais)")));
    }

    void whatIsMissingIsSaid_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QList<QVariantMap>>("items");
        QTest::addColumn<QList<QVariantMap>>("suppliers");
        QTest::addColumn<QString>("missing");
        const QList<QVariantMap> quoted{letterItem("1", 1, 1, 1)};
        QList<QVariantMap> withoutRepresentativeCpf = letterSupplier();
        // A CPF that holds only the mask's punctuation counts as missing.
        withoutRepresentativeCpf[1]["CPF_RPR"] = "   .   .   -  ";
        const auto before = QStringLiteral(" antes de gerar a carta-proposta.");
        QTest::newRow("no tender number")
            << "" << quoted << letterSupplier() << "Informe o número do pregão em Buscar Pregão" + before;
        QTest::newRow("no such tender") << "046/2026" << quoted << letterSupplier()
                                        << "O pregão 046/2026 não está cadastrado: importe-o ou busque outro" + before;
        // mid(0, 1) keeps only the supplier of the other tender.
        QTest::newRow("no supplier for the tender")
            << letterTenderNumber << quoted << letterSupplier().mid(0, 1)
            << "Nenhum fornecedor cadastrado para o pregão 045/2026: cadastre-o" + before;
        QTest::newRow("a supplier without the representative's CPF")
            << letterTenderNumber << quoted << withoutRepresentativeCpf
            << "No cadastro do fornecedor falta o CPF do representante: complete-o" + before;
        QTest::newRow("no item quoted") << letterTenderNumber
                                        << QList<QVariantMap>{letterItem("1", 1, 0, 0, "NÃO COTOU")} << letterSupplier()
                                        << "Nenhum item do pregão 045/2026 está cotado: cote ao menos um" + before;
    }

    void whatIsMissingIsSaid()
    {
        QFETCH(QString, number);
        QFETCH(QList<QVariantMap>, items);
        QFETCH(QList<QVariantMap>, suppliers);
        QFETCH(QString, missing);
        const LetterFixture fixture(letterTender(), items, suppliers);
        QCOMPARE(readLetterSource(fixture.tables(), number).missing, missing);
    }

    // A total typed by hand that is a centavo or more off quantity × unit price, once rounded.
    void itemsWhoseTotalIsNotQuantityTimesPriceAreNamed()
    {
        // Item 1 is 3 × 3.33 = 9.99 against 10, and item 4 is 2 × 5 = 10 against 10.01, so both
        // are named. Item 3 gives 101 centavos either way, and item 2 matches. Item 5 is off but
        // not quoted, so it is ignored.
        const LetterFixture fixture(letterTender(),
                                    {letterItem("1", 3, 3.33, 10), letterItem("2", 1, 0.125, 0.125),
                                     letterItem("3", 3, 0.335, 1.005), letterItem("4", 2, 5, 10.01),
                                     letterItem("5", 2, 5, 9, "NÃO COTOU")},
                                    letterSupplier());
        // The cursor that visits the items comes back to the one the editor shows.
        fixture.tables().items.moveTo(2);
        QCOMPARE(factsOf(fixture).mismatchedItems, QStringList({"1", "4"}));
        QCOMPARE(fixture.tables().items.currentIndex(), 2);
    }
};

RUZODA_TEST(ProposalLetterTest)
#include "ProposalLetterTest.moc"
