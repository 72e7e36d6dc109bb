// Price sheets matched to the proposal items and applied in one save.
#include "quotes/sheet/PricePlan.h"
#include "ErrorOf.h"
#include "SheetFixture.h"
#include "TestRegistry.h"
#include "quotes/QuoteBatch.h"
#include "shared/Windows1252.h"

#include <QTest>

namespace {

// Building the plan only reads the sheet and the open items. Nothing changes until
// PriceSheet::apply is called with the plan.
PricePlan planOf(SheetFixture& fixture, const QString& path)
{
    return PriceSheet::plan(path, *fixture.items);
}

QStringList skippedRows(const PricePlan& plan)
{
    // Each skipped row is turned into the line the user is shown, built by PriceSheet::rowText
    // from its sheet row and reason.
    QStringList rows;
    for (const PricePlan::SkippedRow& row : plan.skipped)
        rows.append(PriceSheet::rowText(row.row, row.reason));
    return rows;
}

// MARCA, PR_UNITA, PR_TOTAL and STATUS of each item in the data file.
QStringList quotes(const SheetFixture& fixture)
{
    QStringList rows;
    // A field missing from a row reads as an empty string, so an item never quoted comes out as
    // "|||".
    for (const QVariantMap& row : fixture.fileRows(Schemas::proposalItem()))
        rows.append(QStringList{row.value("MARCA").toString(), row.value("PR_UNITA").toString(),
                                row.value("PR_TOTAL").toString(), row.value("STATUS").toString()}
                        .join(u'|'));
    return rows;
}

// This is the state every CSV case must leave. Brands are stored in capitals, and the third item
// is not touched. PR_TOTAL is the plain product of quantity and unit price, as 42.37499999999999
// for 1.13 shows, not rounded to centavos.
const QStringList quotedItems{"CONFIANÇA|0.37|444|COTOU", "FIO FORTE|1.13|42.37499999999999|COTOU", "|||",
                              "ADERE BEM|12.5|1875|COTOU"};

} // namespace

class PricePlanTest : public QObject {
    Q_OBJECT

private slots:
    void csvSheets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        // This file is separated by ";", encoded in Windows-1252, and has a quoted description
        // holding a ";", doubled quotes and a line break. It also has a row of empty cells, which
        // must be neither a change nor a skipped row, and a price written with "R$".
        QTest::newRow("';', Windows-1252, quoted fields")
            << "precos.csv"
            << Windows1252::encode(u"NUM_PREGAO;Nitem;DESCRICAO;MARCA;PR_UNITA\r\n"
                                   u"017/2024;1;LÁPIS PRETO;confiança;0,37\r\n"
                                   u"017/2024;2;\"CABO; \"\"FLEXIVEL\"\"\r\n2,5 MM\";fio forte;\"1,13\"\r\n"
                                   u";;;;\r\n"
                                   u"017/2024;4;FITA;\"adere bem\";R$ 12,50\r\n");
        // Here the header is lower case in "marca", and items are matched by CODITEM with leading
        // zeros ("000845" and "001187"). Prices use both a full stop and a quoted decimal comma,
        // and an extra column is ignored.
        QTest::newRow("',', UTF-8, columns in another order, CODITEM as a number")
            << "PRECOS.CSV"
            << QStringLiteral("PR_UNITA,marca,CODITEM,NUM_PREGAO,OBSERVAÇÃO\n"
                              "0.37,confiança,731,017/2024,\n"
                              "\"1,13\",fio forte,000845,017/2024,\"ver, depois\"\n"
                              "12.5,adere bem,001187,017/2024,\n")
                   .toUtf8();
        // The end-of-file byte of the exchange files is no end for a spreadsheet's text file.
        QTest::newRow("a 0x1A byte, read on")
            << "precos.csv"
            << QByteArray("NUM_PREGAO;Nitem;MARCA;PR_UNITA;OBS\n017/2024;1;confiança;0,37;\x1A\n"
                          "017/2024;2;fio forte;1,13;\n017/2024;4;adere bem;12,5;\n");
    }

    void csvSheets()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        SheetFixture fixture;
        // writeFile returns the path of the sheet it wrote, which the plan is then built from.
        const PricePlan plan = planOf(fixture, fixture.writeFile(name, bytes));
        // Three changes, one each for items 1, 2 and 4. The empty row counts as neither unchanged
        // nor skipped.
        QCOMPARE(plan.changes.size(), 3);
        QCOMPARE(plan.unchanged, 0);
        QCOMPARE(skippedRows(plan), QStringList());
        PriceSheet::apply(*fixture.items, plan);
        QCOMPARE(quotes(fixture), quotedItems);
    }

    // Rows that name no item, several, or one already named are left out and listed; a row that
    // changes nothing is counted.
    void rowsLeftOut()
    {
        SheetFixture fixture;
        // The item at table row 2, Nitem 3, is quoted beforehand as LIMPA at 2.0. The sheet's
        // "limpa;2,00" then changes nothing and is counted as unchanged.
        QuoteBatch::apply(*fixture.items, {{2, QStringLiteral("LIMPA"), 2.0}});
        const QString byNumber = fixture.writeFile(QStringLiteral("n.csv"), "NUM_PREGAO;Nitem;MARCA;PR_UNITA\n"
                                                                            "017/2024;9;X;1\n"
                                                                            "018/2024;1;X;1\n"
                                                                            "017/2024;1;;3\n"
                                                                            "017/2024;01;;4\n"
                                                                            "017/2024;;X;1\n"
                                                                            "017/2024;3;limpa;2,00\n"
                                                                            "017/2024;4;;\n");
        const PricePlan plan = planOf(fixture, byNumber);
        QCOMPARE(skippedRows(plan), QStringList({"Linha 2: nenhum item do pregão 017/2024 com Nitem 9",
                                                 "Linha 3: nenhum item do pregão 018/2024 com Nitem 1",
                                                 "Linha 5: o mesmo item já está na linha 4", "Linha 6: sem Nitem"}));
        QCOMPARE(plan.changeRows, QList<qint64>{4});
        QCOMPARE(plan.unchanged, 2);

        // A fifth item shares CODITEM 731 with an item of tenderItems, so "0731" below matches two
        // items.
        fixture.writeDataFile(Schemas::proposalItem(),
                              tenderItems()
                                  << QVariantMap{{"NUM_PREGAO", "017/2024"}, {"Nitem", "5"}, {"CODITEM", "731"}});
        // The table is opened again so the plan sees the rewritten data file.
        fixture.items = fixture.open(Schemas::proposalItem());
        const QString byCode =
            fixture.writeFile(QStringLiteral("c.csv"), "NUM_PREGAO;CODITEM;PR_UNITA\n017/2024;0731;1\n");
        QCOMPARE(skippedRows(planOf(fixture, byCode)),
                 QStringList{"Linha 2: 2 itens do pregão 017/2024 com CODITEM 0731"});
    }

    // Nothing changes, and the message names the row as the spreadsheet program shows it.
    void badSheets_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        const QByteArray header = "NUM_PREGAO;Nitem;PR_UNITA\n";
        QTest::newRow("price") << header + "017/2024;1;1\n017/2024;2;12,5x\n"
                               << "Linha 3, coluna PR_UNITA: '12,5x' não é um preço.";
        QTest::newRow("ambiguous")
            << header + "017/2024;1;1.234\n"
            << "Linha 2, coluna PR_UNITA: '1.234' pode ser lido como 1234 ou como 1,234: escreva o "
               "preço com vírgula decimal.";
        QTest::newRow("negative") << header + "017/2024;1;-5\n"
                                  << "Linha 2, coluna PR_UNITA: '-5' é negativo: um preço não pode ser negativo.";
        // A 1 followed by 308 zeros is 1e308, which a double can hold. The total for item 2 cannot
        // be stored, so only the line is named, with no column.
        QTest::newRow("total too large") << header + "017/2024;1;1\n017/2024;2;1" + QByteArray(308, '0') + "\n"
                                         << "Linha 3: '1E308' is not a valid floating point value.\nO Preço Total "
                                            "(Quantidade × Preço Unitário) seria grande demais para ser guardado.";
        // The header is found after two blank lines and is reported by its own line number, 3.
        QTest::newRow("no NUM_PREGAO") << QByteArray("\n\nNitem;PR_UNITA\n1;2\n")
                                       << "A planilha %1 não tem a coluna NUM_PREGAO na linha de títulos (linha 3).";
        QTest::newRow("no key")
            << QByteArray("NUM_PREGAO;DESCRICAO;PR_UNITA\n")
            << "A planilha %1 não tem a coluna Nitem nem a coluna CODITEM na linha de títulos (linha 1).";
        QTest::newRow("no values")
            << QByteArray("NUM_PREGAO;Nitem\n")
            << "A planilha %1 não tem a coluna PR_UNITA nem a coluna MARCA na linha de títulos (linha 1).";
        // Column names are matched without regard to case, so "pr_unita" repeats PR_UNITA.
        QTest::newRow("twice") << QByteArray("NUM_PREGAO;Nitem;PR_UNITA;pr_unita\n")
                               << "A coluna PR_UNITA aparece mais de uma vez na linha 1 da planilha %1.";
        // Blank lines and a row of empty cells are not a header, so the file counts as empty.
        QTest::newRow("empty")
            << QByteArray("\n;;\n")
            << "A planilha %1 está vazia: falta a linha de títulos (NUM_PREGAO, Nitem, CODITEM, DESCRICAO, "
               "UNIDADE, QTD, MARCA, PR_UNITA).";
        QTest::newRow("open quote") << header + "017/2024;1;\"1\n2\n"
                                    << "Linha 2 da planilha %1: um texto entre aspas não foi fechado.";
        // "12,50" unquoted in a file separated by commas would be read as 12.
        QTest::newRow("decimal comma in a comma-separated file")
            << QByteArray("NUM_PREGAO,Nitem,PR_UNITA\n017/2024,1,\"7,5\"\n017/2024,2,12,50\n")
            << "Linha 3 da planilha %1: tem mais colunas que o cabeçalho; um preço com vírgula decimal (12,50) num "
               "arquivo separado por vírgulas precisa estar entre aspas.";
        QTest::newRow("more cells than the header") << header + "017/2024;1;1;x\n"
                                                    << "Linha 2 da planilha %1: tem mais colunas que o cabeçalho.";
    }
    void badSheets()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        SheetFixture fixture;
        const QByteArray before = fixture.fileBytes(Schemas::proposalItem());
        const QString path = fixture.writeFile(QStringLiteral("p.csv"), bytes);
        // The error may come from building the plan or from applying it. %1 stands for the sheet's
        // path.
        QCOMPARE(errorOf([&] { PriceSheet::apply(*fixture.items, planOf(fixture, path)); }),
                 error.contains(QStringLiteral("%1")) ? error.arg(path) : error);
        // After any of these errors the data file keeps its bytes and the open table has nothing
        // pending.
        QCOMPARE(fixture.fileBytes(Schemas::proposalItem()), before);
        QVERIFY(!fixture.items->hasPendingChanges());
    }
};

RUZODA_TEST(PricePlanTest)
#include "PricePlanTest.moc"
