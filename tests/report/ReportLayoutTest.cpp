/*
 * Checks the prepared proposals report. A fixture writes tender and item rows, prepare lays them
 * out, and each test inspects the pages' positioned texts or the spreadsheet rows prepared
 * alongside them. The tests cover the exact text order of a small report, the rounding of
 * subtotals and total, paging with repeated headings, one listing per tender, where the tables'
 * cursors are left, repeatability, wrapping of long texts within a column, keeping wrapped rows
 * whole across pages, and empty tables. The column helper finds a column's values by the left edge
 * of its heading.
 */
#include "ReportFixture.h"
#include "TestRegistry.h"

#include <QLocale>
#include <QTest>

namespace {

constexpr double pageBottom = 200; // A4 landscape less its 10 mm margin
// The height of a one-line item row; the next row starts this far below the top of the previous
// row's last line.
constexpr double itemRowHeight = 4.5;

// The texts of a page that stand in the same column as `heading`, below it.
QList<PageText> column(const PreparedPage& page, const QString& heading)
{
    // Only texts after the heading in page order are considered, and a text belongs to the column
    // only when its left edge equals the heading's.
    const auto found = std::find_if(page.texts.cbegin(), page.texts.cend(),
                                    [&](const PageText& text) { return text.text == heading; });
    QList<PageText> below;
    for (auto text = found + 1; text != page.texts.cend(); ++text) {
        if (qFuzzyCompare(text->rect.left(), found->rect.left()) && text->rect.top() > found->rect.top())
            below.append(*text);
    }
    return below;
}

} // namespace

class ReportLayoutTest : public QObject {
    Q_OBJECT

private slots:
    // Item 2 has no brand, unit or status, and item 3 has no numbers; both still get all eight
    // cells in the page texts, filled with empty strings.
    void oneTenderWithThreeItems()
    {
        ReportFixture fixture(
            oneTender(),
            {{{"Nitem", "1"},
              {"DESCRICAO", "CANETA"},
              {"MARCA", "BIC"},
              {"UNIDADE", "UN"},
              {"STATUS", "COTOU"},
              {"PR_UNITA", 1.0},
              {"QTD", 10.0},
              {"PR_TOTAL", 10.0}},
             {{"Nitem", "2"}, {"DESCRICAO", "LAPIS"}, {"PR_UNITA", 2.05}, {"QTD", 1234.5}, {"PR_TOTAL", 20.5}},
             {{"Nitem", "3"}, {"DESCRICAO", "BORRACHA"}, {"STATUS", "NÃO COTOU"}}});
        const PreparedReport report = fixture.prepare();
        QCOMPARE(report.pages.size(), 1);
        // Formatted with the system locale, so the expected date follows the locale the test runs
        // in.
        const QString date = QLocale::system().toString(ReportFixture::printDate, QLocale::LongFormat);
        QCOMPARE(pageTexts(report.pages.first()), QStringList({"Relatório de Propostas",
                                                               "Pag.: 1 de 1",
                                                               date,
                                                               "Número do Pregão",
                                                               "Prefeitura",
                                                               "Prazo das Propostas do Pregão",
                                                               "CNPJ",
                                                               "045/2015",
                                                               "PREFEITURA MUNICIPAL DE EXEMPLO",
                                                               "20/03/2015",
                                                               "98.765.432/0001-98",
                                                               "Número",
                                                               "Descrição",
                                                               "Marca",
                                                               "Unidade",
                                                               "Status",
                                                               "Pr. Unitár.",
                                                               "Qtd.",
                                                               "Subtotal",
                                                               "1",
                                                               "CANETA",
                                                               "BIC",
                                                               "UN",
                                                               "COTOU",
                                                               "1,00",
                                                               "10,00",
                                                               "10,00",
                                                               "2",
                                                               "LAPIS",
                                                               "",
                                                               "",
                                                               "",
                                                               "2,05",
                                                               "1.234,50",
                                                               "20,50",
                                                               "3",
                                                               "BORRACHA",
                                                               "",
                                                               "",
                                                               "NÃO COTOU",
                                                               "",
                                                               "",
                                                               "",
                                                               "Total: 30,5000"}));
        // The total's right edge is the Subtotal column's.
        const QList<PageText>& texts = report.pages.first().texts;
        // texts[18] is the "Subtotal" heading: 0 to 2 are title, page counter and date, 3 to 10
        // the tender headings and values, 11 to 18 the item headings.
        QCOMPARE(texts.last().rect.right(), texts[18].rect.right());
        QVERIFY(texts.last().alignment & Qt::AlignRight);
        QVERIFY(texts[0].alignment & Qt::AlignHCenter);
        QCOMPARE(texts[0].font.points, 18.0);
        QVERIFY(texts[0].font.bold);
        // texts[11] is "Número" and texts[3] "Número do Pregão".
        QCOMPARE(texts[11].rect.left() - texts[3].rect.left(), 10.0); // the listing is indented 10 mm
        // texts[12] is the "Descrição" heading, which must take more than a third of 267 mm.
        QVERIFY(texts[12].rect.width() > 267 / 3.0);
        QCOMPARE(texts[12].font.points, 8.0);
        // texts[7] is the first tender value, "045/2015".
        QVERIFY(texts[7].rect.top() >= 17 + 7);

        const QList<ReportRow>& rows = report.rows;
        // Four rows come before the items: rows 4 to 6 are the three items and row 7 the total.
        QCOMPARE(rows.size(), 8);
        QCOMPARE(rows[4].size(), 8);
        QCOMPARE(rows[4][7].value, QVariant(10.0));
        // The exported subtotal keeps its numeric value and carries a display mask, not formatted
        // text.
        QCOMPARE(rows[4][7].mask, QStringLiteral(",0.00"));
        QCOMPARE(rows[6].size(), 5); // no cells for numbers without a value
        QCOMPARE(rows[7][0].value, QVariant(QStringLiteral("Total:")));
        // 10 + 20.5 gives 30.5; the page prints it with four decimals as "Total: 30,5000".
        QCOMPARE(rows[7][1].value, QVariant(30.5));
    }

    // Each subtotal is the item's total rounded once to centavos, half away from zero, as the
    // proposal letter states it; the total adds those subtotals, so the printed lines add up.
    void subtotalsAreMoneyAndTheTotalAddsThem()
    {
        // An item marked COTOU with quantity 1 and the given total; other fields are left out.
        const auto quoted = [](const char* number, double total) {
            return QVariantMap{{"Nitem", number}, {"STATUS", "COTOU"}, {"QTD", 1.0}, {"PR_TOTAL", total}};
        };
        ReportFixture fixture(oneTender(),
                              {quoted("1", 2473342.155), quoted("2", 0.005), quoted("3", 0.005), quoted("4", 1.004)});
        const PreparedReport report = fixture.prepare();
        QStringList subtotals;
        for (const PageText& text : column(report.pages.first(), QStringLiteral("Subtotal")))
            subtotals.append(text.text);
        // The subtotals are listed top to bottom in item order.
        QCOMPARE(subtotals, QStringList({"2.473.342,16", "0,01", "0,01", "1,00"}));
        QCOMPARE(pageTexts(report.pages.first()).last(), QStringLiteral("Total: 2.473.343,1800"));
        const QList<ReportRow>& rows = report.rows;
        // The exported row holds the rounded subtotal as well, not the raw total.
        QCOMPARE(rows[4].last().value, QVariant(2473342.16));
        QCOMPARE(rows.last()[1].value, QVariant(2473343.18));
    }

    void aLongListingRunsOverPages()
    {
        // 80 one-line items need three pages; the total 1 + ... + 80 is 3240.
        ReportFixture fixture(oneTender(), numberedItems(80));
        const PreparedReport report = fixture.prepare();
        QCOMPARE(report.pages.size(), 3);
        for (qsizetype page = 0; page < 3; ++page) {
            const QStringList texts = pageTexts(report.pages[page]);
            QCOMPARE(texts.first(), QStringLiteral("Relatório de Propostas"));
            // Every page repeats the title, its own "Pag.: n de 3" counter and both sets of
            // headings.
            QCOMPARE(texts[1], QStringLiteral("Pag.: %1 de 3").arg(page + 1));
            QVERIFY(texts.contains(QStringLiteral("Número do Pregão")));
            QVERIFY(texts.contains(QStringLiteral("Descrição")));
            for (const PageText& text : report.pages[page].texts)
                QVERIFY(text.rect.bottom() <= 200.0 + 1e-9);
        }
        QCOMPARE(pageTexts(report.pages.last()).last(), QStringLiteral("Total: 3.240,0000"));
    }

    void everyTenderIsFollowedByAllItems()
    {
        // The items carry tender number 045/2015, matching neither tender, yet each tender lists
        // all three of them.
        QList<QVariantMap> tenders = oneTender(QStringLiteral("1/2015")) + oneTender(QStringLiteral("2/2015"));
        ReportFixture fixture(tenders, numberedItems(3));
        const QStringList texts = pageTexts(fixture.prepare().pages.first());
        QCOMPARE(texts.count(QStringLiteral("ITEM 2")), 2);
        // Each listing totals 1 + 2 + 3 = 6.
        QCOMPARE(texts.count(QStringLiteral("Total: 6,0000")), 2);
        // The second tender's number comes after the first listing's total, so each tender is
        // printed whole, with its items and total, before the next begins.
        QVERIFY(texts.indexOf(QStringLiteral("2/2015")) > texts.indexOf(QStringLiteral("Total: 6,0000")));
    }

    void preparingLeavesBothTablesOnTheirLastRow()
    {
        ReportFixture fixture(oneTender(QStringLiteral("1")) + oneTender(QStringLiteral("2")), numberedItems(3));
        fixture.items.first();
        // The first item is left in edit mode with an unposted brand change before preparing.
        fixture.items.edit();
        fixture.items.setText(u"MARCA", QStringLiteral("NOVA"));
        const PreparedReport report = fixture.prepare();
        // The pending edit was posted before the layout read the rows, so the new brand is printed
        // and nothing is left pending.
        QVERIFY(pageTexts(report.pages.first()).contains(QStringLiteral("NOVA")));
        QCOMPARE(fixture.items.state(), TableState::Browse);
        // Both tables end on their last row: index 2 of three items and 1 of two tenders.
        QCOMPARE(fixture.items.currentIndex(), 2);
        QCOMPARE(fixture.tenders.currentIndex(), 1);
        QVERIFY(!fixture.items.hasPendingChanges());

        fixture.items.first();
        fixture.items.edit();
        // An edit with no change also ends in Browse after preparing.
        fixture.prepare();
        QCOMPARE(fixture.items.state(), TableState::Browse);
    }

    void twoRequestsGiveTheSamePages()
    {
        ReportFixture fixture(oneTender(), numberedItems(50));
        // The first request leaves the tables on their last rows, yet the second must give
        // identical texts and lines on every page.
        const PreparedReport first = fixture.prepare();
        const PreparedReport second = fixture.prepare();
        QCOMPARE(first.pages.size(), second.pages.size());
        for (qsizetype i = 0; i < first.pages.size(); ++i) {
            QCOMPARE(pageTexts(first.pages[i]), pageTexts(second.pages[i]));
            QCOMPARE(first.pages[i].lines, second.pages[i].lines);
        }
    }

    void aLongTextWrapsWithinItsColumn_data()
    {
        // exportColumn is the index of the field in an item's spreadsheet row; joint is what the
        // wrapped lines dropped where they meet.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<int>("exportColumn");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("joint"); // what the text has where its lines meet
        QTest::newRow("description") << "DESCRICAO"
                                     << "Descrição" << 1 << longDescription() << " ";
        QTest::newRow("brand") << "MARCA"
                               << "Marca" << 2 << longBrand() << " ";
        // A single 80-character word cannot break at a space, so it is cut inside the word and the
        // joint is empty.
        QTest::newRow("one word wider than the column") << "MARCA"
                                                        << "Marca" << 2 << QString(80, u'W') << "";
        QTest::newRow("unit") << "UNIDADE"
                              << "Unidade" << 3 << QStringLiteral("CAIXA COM DOZE UNIDADES DE 500 ML") << " ";
        // Line and paragraph separators break the line, however short the text.
        QTest::newRow("line separator") << "DESCRICAO"
                                        << "Descrição" << 1 << QStringLiteral("CANETA\u2028AZUL") << "\u2028";
        QTest::newRow("paragraph separator") << "MARCA"
                                             << "Marca" << 2 << QStringLiteral("BIC\u2029CRISTAL") << "\u2029";
    }

    void aLongTextWrapsWithinItsColumn()
    {
        QFETCH(QString, field);
        QFETCH(QString, heading);
        QFETCH(int, exportColumn);
        QFETCH(QString, text);
        QFETCH(QString, joint);
        // The second item's short text is the column's last entry and marks where the first item's
        // lines end.
        ReportFixture fixture(oneTender(), {{{"Nitem", "1"}, {field, text}, {"STATUS", "COTOU"}},
                                            {{"Nitem", "2"}, {field, QStringLiteral("CURTO")}}});
        const PreparedReport report = fixture.prepare();
        QList<PageText> values = column(report.pages.first(), heading);
        // The summary happens to start where the units do.
        values.removeIf([](const PageText& text) { return text.text.startsWith(QStringLiteral("Total: ")); });
        const QList<PageText> numbers = column(report.pages.first(), QStringLiteral("Número"));
        QCOMPARE(numbers.size(), 2);
        QCOMPARE(values.last().text, QStringLiteral("CURTO"));
        // Everything above "CURTO" belongs to the first item.
        const QList<PageText> lines = values.mid(0, values.size() - 1);
        QVERIFY2(lines.size() > 1, "the text was not wrapped");
        QStringList joined;
        for (const PageText& line : lines)
            joined.append(line.text);
        QCOMPARE(joined.join(joint), text); // whole, and broken only between words where it has any
        // Each wrapped line takes the column's full width, the same as the one-line entry.
        for (const PageText& line : lines)
            QCOMPARE(line.rect.width(), values.last().rect.width());
        // The row grows to hold the lines; the next row starts below the last.
        QCOMPARE(lines.first().rect.top(), numbers.first().rect.top());
        // Successive lines stand more than 2.5 mm apart, so they do not overlap.
        QVERIFY(lines[1].rect.top() > lines[0].rect.top() + 2.5);
        // The second item's number starts one row height below the top of the first item's last
        // line.
        QCOMPARE(numbers.last().rect.top(), lines.last().rect.top() + itemRowHeight);
        // The spreadsheet row keeps the text whole.
        QCOMPARE(report.rows[4][exportColumn].value, QVariant(text));
    }

    void wrappedRowsAreNeverSplitOverPages()
    {
        // Every item gets the same long description, so every row wraps into the same number of
        // lines.
        QList<QVariantMap> items = numberedItems(60);
        for (QVariantMap& item : items)
            item.insert(QStringLiteral("DESCRICAO"), longDescription());
        ReportFixture fixture(oneTender(), items);
        const PreparedReport report = fixture.prepare();
        // Lines per row are measured on the first page: description lines divided by item numbers.
        const qsizetype linesPerRow = column(report.pages.first(), QStringLiteral("Descrição")).size()
                                      / column(report.pages.first(), QStringLiteral("Número")).size();
        QVERIFY(linesPerRow > 1);
        qsizetype rows = 0;
        for (const PreparedPage& page : report.pages) {
            const qsizetype pageRows = column(page, QStringLiteral("Número")).size();
            // A page showing only part of a row would have fewer description lines than whole rows
            // need.
            QCOMPARE(column(page, QStringLiteral("Descrição")).size(), pageRows * linesPerRow);
            rows += pageRows;
            for (const PageText& text : page.texts)
                QVERIFY(text.rect.bottom() <= pageBottom + 1e-9);
        }
        QCOMPARE(rows, 60);
        // The total is 1 + ... + 60 = 1830.
        QCOMPARE(pageTexts(report.pages.last()).last(), QStringLiteral("Total: 1.830,0000"));
    }

    void emptyTables()
    {
        ReportFixture fixture({}, {});
        const PreparedReport report = fixture.prepare();
        QCOMPARE(report.pages.size(), 1);
        // With neither tenders nor items, a single page with seven texts still results.
        QCOMPARE(pageTexts(report.pages.first()).size(), 7);
    }
};

RUZODA_TEST(ReportLayoutTest)
#include "ReportLayoutTest.moc"
