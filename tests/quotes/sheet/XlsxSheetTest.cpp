// Price sheets as .xlsx workbooks: written for the supplier, read back as spreadsheet programs
// save them, and refused whole when hostile or damaged.
#include "ErrorOf.h"
#include "FileSizeLimit.h"
#include "SheetFixture.h"
#include "TestRegistry.h"
#include "quotes/QuoteBatch.h"
#include "quotes/sheet/PricePlan.h"
#include "quotes/sheet/XlsxWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Brand and unit price of each planned change, by item row.
QStringList changesOf(const PricePlan& plan)
{
    // Each change becomes "row:brand:price", with "-" for a missing brand or price; 12 significant
    // digits print 1234.5678 in full, and a change at row 3 with no brand and 12.5 gives
    // "3:-:12.5".
    QStringList changes;
    for (const ItemQuote::Change& change : plan.changes)
        changes.append(QStringLiteral("%1:%2:%3")
                           .arg(change.row)
                           .arg(change.brand.value_or(QStringLiteral("-")),
                                change.unitPrice ? QString::number(*change.unitPrice, 'g', 12) : "-"));
    return changes;
}

void quoteThreeItems(Table& items)
{
    // The second brand begins with "=", checking that text that looks like a formula stays text;
    // its price needs four decimals. The item at row 2 is left unquoted.
    QuoteBatch::apply(items, {{0, QStringLiteral("CONFIANÇA"), 0.37},
                              {1, QStringLiteral("=FIO FORTE"), 1234.5678},
                              {3, QStringLiteral("ADERE BEM"), 12.5}});
}

// Three items quoted, written to "cotacao.xlsx".
QString exportQuoted(SheetFixture& fixture)
{
    quoteThreeItems(*fixture.items);
    const QString path = fixture.sheetPath(QStringLiteral("cotacao.xlsx"));
    writePriceSheet(*fixture.items, path);
    return path;
}

// Prints the first sheet's title and frozen panes, then each row's non-empty cells as data type,
// value, number format and fill colour, joined by " | ".
const char* readWithOpenpyxl = R"(
import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(sheet.title, sheet.freeze_panes)
for row in sheet.iter_rows():
    print(' | '.join('%s:%r:%s:%s' % (c.data_type, c.value, c.number_format, c.fill.fgColor.rgb) for c in row if c.value is not None))
)";

// A workbook of the given kind of fault.
QString hostileWorkbook(SheetFixture& fixture, const QString& kind)
{
    // Each kind of fault is written under the same .xlsx name.
    const QString name = QStringLiteral("p.xlsx");
    // A header the price sheet accepts, so that what follows it is read.
    const QString header = QStringLiteral(R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>)"
                                          R"(<c r="C1" t="s"><v>2</v></c></row>)");
    const QStringList headerString{"<t>NUM_PREGAO</t>", "<t>Nitem</t>", "<t>PR_UNITA</t>"};
    // Plain text under an .xlsx name, not a zip at all.
    if (kind == u"text")
        return fixture.writeFile(name, "NUM_PREGAO;Nitem;PR_UNITA\n");
    // A valid zip that holds no workbook parts.
    if (kind == u"zip")
        return fixture.writeZip(name, {{"word/document.xml", "<document/>"}});
    // Both start from a genuine export, so only the damage can make the read fail.
    if (kind == u"truncated" || kind == u"checksum") {
        quoteThreeItems(*fixture.items);
        writePriceSheet(*fixture.items, fixture.sheetPath(name));
        QByteArray bytes = fixture.sheetBytes(name);
        if (kind == u"truncated")
            bytes.truncate(bytes.size() * 2 / 3);
        else
            bytes[bytes.indexOf("xl/worksheets/sheet1.xml") + 40] ^= 0x55; // in the compressed sheet
        return fixture.writeFile(name, bytes);
    }
    // Nested entities declared in a DOCTYPE, b expanding to six copies of a.
    if (kind == u"entities")
        return fixture.writeWorkbookWithSheet(
            name,
            R"(<?xml version="1.0"?><!DOCTYPE w [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;">]>)"
            R"(<worksheet><sheetData><row><c t="inlineStr"><is><t>&b;</t></is></c></row></sheetData></worksheet>)");
    // 70 MiB of spaces after an accepted header compress to little but unpack past the 64 MiB
    // limit the expected message names.
    if (kind == u"bomb")
        return fixture.writeWorkbook(name, header + QString(70 * 1024 * 1024, u' '), headerString);
    // Points at shared string 3 while only strings 0 to 2 exist.
    if (kind == u"string")
        return fixture.writeWorkbook(name, QStringLiteral(R"(<row r="1"><c r="A1" t="s"><v>3</v></c></row>)"),
                                     headerString);
    // An unclosed row element, used for the "xml" kind and any kind not matched above.
    return fixture.writeWorkbook(name, QStringLiteral("<row>"));
}

} // namespace

class XlsxSheetTest : public QObject {
    Q_OBJECT

private slots:
    void workbooksAsProgramsSaveThem()
    {
        SheetFixture fixture;
        // Shared strings with formatted runs and a phonetic reading, an inline string, a formula's
        // text result, cells without references, columns in another order than exported.
        const QString rows = QStringLiteral(
            R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="C1" t="inlineStr"><is><t>NUM_PREGAO</t></is></c>)"
            R"(<c t="s"><v>1</v></c><c r="F1" t="s"><v>2</v></c><c r="G1" t="s"><v>3</v></c></row>)"
            R"(<row r="4"><c r="A4"><v>0.37</v></c><c r="C4" t="s"><v>4</v></c><c t="s"><v>5</v></c>)"
            R"(<c r="G4" t="str"><f>LOWER("X")</f><v>confiança</v></c></row>)"
            R"(<row><c r="A5" t="s"><v>6</v></c><c r="C5" t="s"><v>4</v></c><c r="D5"><v>2</v></c>)"
            R"(<c r="G5" t="inlineStr"><is><r><t>fio</t></r><r><t xml:space="preserve">_x0020_forte</t></r></is></c></row>)"
            R"(<row r="7"><c r="A7"><v>12.5</v></c><c r="C7" t="s"><v>4</v></c><c r="D7"><v>4</v></c></row>)");
        // Header: PR_UNITA in A, NUM_PREGAO in C, Nitem in the unreferenced cell after it, OBS in
        // F, MARCA in G. Row 4 prices item 1 at 0.37 with the formula's text result as brand; row
        // 5 prices item 2 through the text "1,13" with the brand joined from two runs, "_x0020_"
        // standing for a space; row 7 prices item 4 at 12.5 with no brand. Brands are expected in
        // capitals.
        const QString path = fixture.writeWorkbook(
            QStringLiteral("precos.xlsx"), rows,
            {"<t>PR_UNITA</t>", "<r><t>Nit</t></r><r><rPr><b/></rPr><t>em</t></r><rPh><t>ニ</t></rPh>", "<t>OBS</t>",
             "<t>MARCA</t>", "<t>017/2024</t>", "<t>1</t>", "<t>1,13</t>"});
        const PricePlan plan = PriceSheet::plan(path, *fixture.items);
        QCOMPARE(changesOf(plan), QStringList({"0:CONFIANÇA:0.37", "1:FIO FORTE:1.13", "3:-:12.5"}));
        // No row is skipped, since every row below the header names an item of the tender.
        QCOMPARE(plan.skipped.size(), 0);
    }

    // A price cell must hold a number, whatever its number format (a currency included), or a
    // text read as a price: a date, a time, a percentage, a truth value or a formula saved without
    // its result is refused by its type and format, naming the row.
    void aPriceCellHoldsANumber_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("error"); // empty: taken as the price 12.5
        // A cell's s attribute indexes cellXfs: 4 is the currency format 165 and 6 the plain
        // format 167, while 1, 2, 5 and 3 select built-in date 14, time 164, date and time 166 and
        // built-in percentage 9.
        QTest::newRow("currency") << "<c s=\"4\"><v>12.5</v></c>"
                                  << "";
        QTest::newRow("plain number format") << "<c s=\"6\"><v>12.5</v></c>"
                                             << "";
        QTest::newRow("date") << "<c s=\"1\"><v>45413</v></c>"
                              << "uma data";
        QTest::newRow("time") << "<c s=\"2\"><v>0.5</v></c>"
                              << "uma hora";
        QTest::newRow("date and time") << "<c s=\"5\"><v>45413.5</v></c>"
                                       << "uma data e hora";
        QTest::newRow("percentage") << "<c s=\"3\"><v>0.5</v></c>"
                                    << "uma porcentagem";
        // t="b" marks a truth value whatever its number.
        QTest::newRow("truth value") << "<c t=\"b\"><v>1</v></c>"
                                     << "um valor lógico (VERDADEIRO ou FALSO)";
        // A formula with no saved v element.
        QTest::newRow("formula without result") << "<c><f>B2*2</f></c>"
                                                << "uma fórmula sem resultado gravado";
        // t="e" marks a formula error.
        QTest::newRow("formula error") << "<c t=\"e\"><f>1/0</f><v>#DIV/0!</v></c>"
                                       << "um erro de fórmula";
    }

    void aPriceCellHoldsANumber()
    {
        QFETCH(QString, cell);
        QFETCH(QString, error);
        SheetFixture fixture;
        // Cells' s attributes index cellXfs; the lone cellStyleXfs entry, a date format, is
        // referred to by no cell.
        const QByteArray styles =
            "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">\n"
            "<numFmts><numFmt numFmtId=\"164\" formatCode=\"hh:mm\"/><numFmt numFmtId=\"165\" "
            "formatCode=\"&quot;R$&quot; #,##0.00;[Red]-[$R$-416] #,##0.00\"/>\n"
            "<numFmt numFmtId=\"166\" formatCode=\"dd/mm/yyyy\\ hh:mm\"/><numFmt numFmtId=\"167\" "
            "formatCode=\"###,###,##0.0000\"/></numFmts>\n"
            "<cellStyleXfs><xf numFmtId=\"14\"/></cellStyleXfs>\n"
            "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/><xf numFmtId=\"9\"/><xf "
            "numFmtId=\"165\"/><xf numFmtId=\"166\"/><xf numFmtId=\"167\"/></cellXfs></styleSheet>";
        // Row 2 names the tender and item 1, then the cell under test in column C, PR_UNITA, so an
        // accepted price changes only item row 0.
        const QString path = fixture.writeWorkbook(
            QStringLiteral("p.xlsx"),
            QStringLiteral("<row><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c><c t=\"s\"><v>2</v></c></row>"
                           "<row><c t=\"s\"><v>3</v></c><c><v>1</v></c>%1</row>")
                .arg(cell),
            {"<t>NUM_PREGAO</t>", "<t>Nitem</t>", "<t>PR_UNITA</t>", "<t>017/2024</t>"}, styles);
        if (error.isEmpty()) {
            QCOMPARE(changesOf(PriceSheet::plan(path, *fixture.items)), QStringList{"0:-:12.5"});
            return;
        }
        QCOMPARE(errorOf([&] { PriceSheet::plan(path, *fixture.items); }),
                 QStringLiteral("Linha 2, coluna PR_UNITA: a célula contém %1, não um preço.").arg(error));
    }

    // The exported sheet gives back the prices it was written with, into the same items (nothing
    // to change) and into items not yet quoted.
    void exportThenImport()
    {
        SheetFixture quoted;
        const QString path = exportQuoted(quoted);
        const PricePlan same = PriceSheet::plan(path, *quoted.items);
        // Read into the items it was written from, the sheet changes nothing and all four items
        // count as unchanged, the unquoted one included.
        QCOMPARE(same.changes.size(), 0);
        QCOMPARE(same.unchanged, 4);

        SheetFixture fresh;
        const PricePlan plan = PriceSheet::plan(path, *fresh.items);
        QCOMPARE(changesOf(plan), QStringList({"0:CONFIANÇA:0.37", "1:=FIO FORTE:1234.5678", "3:ADERE BEM:12.5"}));
        PriceSheet::apply(*fresh.items, plan);
        // Applying the plan leaves the same data file as quoting in the editor did.
        QCOMPARE(fresh.fileBytes(Schemas::proposalItem()), quoted.fileBytes(Schemas::proposalItem()));
    }

    // Numbers that are not padded are listed as a reader counts them, not as the table keeps them
    // (1, 10, 2); the import still finds each item by its number.
    void itemsAreListedAsAReaderCountsThem()
    {
        QList<QVariantMap> unpadded;
        // The data file holds the items in the order 10, 2, 1.
        for (const char* number : {"10", "2", "1"})
            unpadded.append({{"NUM_PREGAO", "017/2024"}, {"Nitem", QString::fromLatin1(number)}, {"QTD", 1.0}});
        const auto numberAt = [](const Table& items, int row) {
            return items.displayText(row, items.schema().fieldIndex(u"Nitem"));
        };
        SheetFixture quoted;
        quoted.writeDataFile(Schemas::proposalItem(), unpadded);
        const auto items = quoted.open(Schemas::proposalItem());
        QList<ItemQuote::Change> prices;
        for (int row = 0; row < items->recordCount(); ++row)
            prices.append({row, QStringLiteral("MARCA ") + numberAt(*items, row), numberAt(*items, row).toDouble()});
        QuoteBatch::apply(*items, prices);
        const QString path = quoted.sheetPath(QStringLiteral("ordem.xlsx"));
        writePriceSheet(*items, path);

        SheetFixture fresh;
        fresh.writeDataFile(Schemas::proposalItem(), unpadded);
        const auto freshItems = fresh.open(Schemas::proposalItem());
        const PricePlan plan = PriceSheet::plan(path, *freshItems);
        QStringList sheetRows;
        // changeRows gives the sheet row each change came from, paired here with the item's
        // number.
        for (qsizetype change = 0; change < plan.changes.size(); ++change)
            sheetRows.append(QStringLiteral("%1:%2")
                                 .arg(plan.changeRows[change])
                                 .arg(numberAt(*freshItems, plan.changes[change].row)));
        // The header is sheet row 1, so items 1, 2 and 10 take rows 2, 3 and 4 in numeric order.
        QCOMPARE(sheetRows, QStringList({"2:1", "3:2", "4:10"}));
        PriceSheet::apply(*freshItems, plan);
        QCOMPARE(fresh.fileBytes(Schemas::proposalItem()), quoted.fileBytes(Schemas::proposalItem()));
    }

    // A size limit cuts the workbook's parts short without the writing library noticing: the
    // export fails and says why, and the sheet exported before stays as it was.
    void anExportCutShortFailsAndKeepsTheEarlierFile()
    {
        SheetFixture fixture;
        QList<QVariantMap> many;
        // 20,000 items make the workbook's parts larger than the 200 KiB limit set below.
        for (int i = 0; i < 20000; ++i)
            many.append({{"NUM_PREGAO", "017/2024"},
                         {"Nitem", QString::number(i)},
                         {"CODITEM", "000731"},
                         {"DESCRICAO", "CANETA ESFEROGRAFICA AZUL PONTA MEDIA"},
                         {"QTD", 10.0}});
        fixture.writeDataFile(Schemas::proposalItem(), many);
        auto items = fixture.open(Schemas::proposalItem());
        // A file with known content stands in the export's place before the attempt.
        const QString path = fixture.writeFile(QStringLiteral("cotacao.xlsx"), "earlier export");
        QString error;
        {
            // The block ends the limit object's life before the file is read back.
            FileSizeLimit limit(200 * 1024);
            error = errorOf([&] { writePriceSheet(*items, path); });
        }
        // Only the start of the message is fixed; the reason that follows may vary.
        QVERIFY2(error.startsWith(QStringLiteral("Não foi possível gravar a planilha %1").arg(path)),
                 qPrintable(error));
        // The earlier file keeps its content byte for byte.
        QCOMPARE(fixture.sheetBytes(QStringLiteral("cotacao.xlsx")), QByteArray("earlier export"));
    }

    void exportReadByOpenpyxl()
    {
        if (!hasTool(QStringLiteral("/usr/bin/python3")))
            QSKIP("python3 is not installed");
        SheetFixture fixture;
        const QString path = exportQuoted(fixture);
        const std::optional<QByteArray> cells = runTool(
            QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(readWithOpenpyxl), path});
        // When the script fails, a missing openpyxl module skips the test, while any other failure
        // fails it at the next check.
        if (!cells
            && !runTool(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import openpyxl")}))
            QSKIP("python3-openpyxl is not installed");
        QVERIFY(cells);
        // Tender columns are text in the "@" format with a grey fill, quantities numbers with two
        // decimals, brand and price without the grey fill, the price with four decimals.
        const QString greyText = QStringLiteral("s:'%1':@:FFE7E6E6");
        const QString greyQuantity = QStringLiteral("n:%1:###,###,##0.00:FFE7E6E6");
        const QString brand = QStringLiteral("s:'%1':@:00000000");
        const QString price = QStringLiteral("n:%1:###,###,##0.0000:00000000");
        const auto row = [&](const QStringList& texts, const QString& quantity, const QString& brandText,
                             const QString& unitPrice) {
            QStringList cells;
            for (const QString& text : texts)
                cells.append(greyText.arg(text));
            cells.append(greyQuantity.arg(quantity));
            // An unquoted item has no brand or price cells, since the script prints only cells
            // that hold a value.
            if (!brandText.isEmpty())
                cells << brand.arg(brandText) << price.arg(unitPrice);
            return cells.join(QStringLiteral(" | "));
        };
        QStringList header;
        for (const char* name : {"NUM_PREGAO", "Nitem", "CODITEM", "DESCRICAO", "UNIDADE", "QTD", "MARCA", "PR_UNITA"})
            header.append(QStringLiteral("s:'%1':General:00000000").arg(QString::fromLatin1(name)));
        // The first line is the sheet's title and frozen panes at A2, which keeps the header row
        // in view; the last, empty line comes from the output's final newline.
        QCOMPARE(QString::fromUtf8(*cells).split(u'\n'),
                 QStringList(
                     {"Cotação A2", header.join(QStringLiteral(" | ")),
                      row({"017/2024", "1", "000731", "LÁPIS PRETO Nº 2", "UN"}, "1200", "CONFIANÇA", "0.37"),
                      row({"017/2024", "2", "000845", "CABO FLEXIVEL 2,5 MM", "M"}, "37.5", "=FIO FORTE", "1234.5678"),
                      row({"017/2024", "3", "001022", "DETERGENTE NEUTRO 500 ML", "FR"}, "48", {}, {}),
                      row({"017/2024", "4", "001187", "FITA ADESIVA 12 MM X 30 M", "PEÇA"}, "150", "ADERE BEM", "12.5"),
                      ""}));
    }

    // LibreOffice Calc reads the values as written, and a copy it saves imports as ours does.
    void exportOpenedInLibreOffice()
    {
        if (!hasTool(QStringLiteral("soffice")))
            QSKIP("LibreOffice is not installed");
        SheetFixture fixture;
        const QString path = exportQuoted(fixture);
        // A profile of its own for the converter, created and removed with this directory.
        QTemporaryDir home;
        const QString out = fixture.sheetPath(QStringLiteral("calc"));
        const auto convert = [&](const QString& format) {
            QVERIFY(runTool(QStringLiteral("soffice"), {QStringLiteral("-env:UserInstallation=file://") + home.path(),
                                                        QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                                        format, QStringLiteral("--outdir"), out, path}));
        };
        // The converted file keeps the input's base name, so it lands as cotacao.csv in out.
        convert(QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76"));
        QFile csv(out + QStringLiteral("/cotacao.csv"));
        QVERIFY2(csv.open(QIODevice::ReadOnly), "LibreOffice wrote no CSV");
        // As Calc shows them, with the Brazilian separators.
        QCOMPARE(QString::fromUtf8(csv.readAll()).split(u'\n'),
                 QStringList({"NUM_PREGAO;Nitem;CODITEM;DESCRICAO;UNIDADE;QTD;MARCA;PR_UNITA",
                              "017/2024;1;000731;LÁPIS PRETO Nº 2;UN;1.200,00;CONFIANÇA;0,3700",
                              "017/2024;2;000845;CABO FLEXIVEL 2,5 MM;M;37,50;=FIO FORTE;1.234,5678",
                              "017/2024;3;001022;DETERGENTE NEUTRO 500 ML;FR;48,00;;",
                              "017/2024;4;001187;FITA ADESIVA 12 MM X 30 M;PEÇA;150,00;ADERE BEM;12,5000", ""}));

        // Calc's own .xlsx copy lands in out, beside the CSV, and must plan the same three changes
        // as the original export.
        convert(QStringLiteral("xlsx"));
        SheetFixture fresh;
        const PricePlan plan = PriceSheet::plan(out + QStringLiteral("/cotacao.xlsx"), *fresh.items);
        QCOMPARE(changesOf(plan), QStringList({"0:CONFIANÇA:0.37", "1:=FIO FORTE:1234.5678", "3:ADERE BEM:12.5"}));
    }

    void hostileOrDamagedWorkbooks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error");
        // Each message's %1 is replaced by the workbook's path before the comparison.
        QTest::newRow("not a zip") << "text"
                                   << "O arquivo %1 não é uma planilha .xlsx.";
        QTest::newRow("another kind of zip") << "zip"
                                             << "O arquivo %1 não é uma planilha .xlsx.";
        QTest::newRow("cut short") << "truncated"
                                   << "A planilha %1 está danificada e não pode ser lida.";
        QTest::newRow("checksum") << "checksum"
                                  << "A planilha %1 está danificada e não pode ser lida.";
        QTest::newRow("entities") << "entities"
                                  << "A planilha %1 contém uma declaração de tipo de documento, que uma planilha não "
                                     "tem: por segurança, ela não é lida.";
        // 64 MiB is the most a workbook may unpack to.
        QTest::newRow("zip bomb") << "bomb"
                                  << "A planilha %1 é grande demais: descompactada, passaria de 64 MiB.";
        QTest::newRow("string out of range") << "string"
                                             << "A planilha %1 está danificada e não pode ser lida.";
        QTest::newRow("unclosed XML") << "xml"
                                      << "A planilha %1 está danificada e não pode ser lida.";
    }
    void hostileOrDamagedWorkbooks()
    {
        QFETCH(QString, kind);
        QFETCH(QString, error);
        SheetFixture fixture;
        const QString path = hostileWorkbook(fixture, kind);
        // The whole workbook is refused with one message, whatever stage of reading the fault is
        // found in.
        QCOMPARE(errorOf([&] { PriceSheet::plan(path, *fixture.items); }), error.arg(path));
    }
};

RUZODA_TEST(XlsxSheetTest)
#include "XlsxSheetTest.moc"
