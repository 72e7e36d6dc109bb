// Sheets as large as a spreadsheet program makes them are read row by row within a bounded
// memory; larger ones are refused early, naming the sheet.
#include "ErrorOf.h"
#include "PeakMemory.h"
#include "SheetFixture.h"
#include "TestRegistry.h"
#include "quotes/sheet/PricePlan.h"

#include <QFileInfo>
#include <QTest>

namespace {

// Decimal megabytes, matching the growth / 1e6 figures the test prints.
constexpr qint64 megabyte = 1000 * 1000;
// With the header this fills a sheet's 1,048,576 rows exactly, the most the refusal test allows.
constexpr int rowsBelowHeader = 1048575;

// `row` repeated below the header, each "%1" the row's place from 1.
QByteArray repeated(const QByteArray& header, const QByteArray& row, qint64 count)
{
    QByteArray bytes = header;
    // Eight spare bytes per row cover the number that replaces "%1": row 1048575 turns two
    // characters into seven, five more.
    bytes.reserve(header.size() + count * (row.size() + 8));
    for (qint64 i = 1; i <= count; ++i)
        bytes += QByteArray(row).replace("%1", QByteArray::number(i));
    return bytes;
}

// A workbook whose header names NUM_PREGAO, Nitem and PR_UNITA (shared strings 0 to 2).
QString workbookBelowHeader(SheetFixture& fixture, const QString& name, const QString& rows,
                            const QStringList& moreStrings = {})
{
    // The header takes shared strings 0 to 2, so moreStrings begin at index 3.
    const QStringList sharedStrings = QStringList{"<t>NUM_PREGAO</t>", "<t>Nitem</t>", "<t>PR_UNITA</t>"} + moreStrings;
    return fixture.writeWorkbook(name,
                                 QStringLiteral(R"(<row><c t="s"><v>0</v></c><c t="s"><v>1</v></c>)"
                                                R"(<c t="s"><v>2</v></c></row>)")
                                     + rows,
                                 sharedStrings);
}

QString largeSheet(SheetFixture& fixture, const QString& kind)
{
    const QByteArray csvHeader = "NUM_PREGAO;Nitem;PR_UNITA\n";
    if (kind == u"csv of one character")
        return fixture.writeFile(QStringLiteral("um.csv"), repeated(csvHeader, "1\n", rowsBelowHeader));
    // Item numbers count up from 1 to 1048575, far past the tender's four items, each row with the
    // price 1,50.
    if (kind == u"csv of unknown items")
        return fixture.writeFile(QStringLiteral("itens.csv"),
                                 repeated(csvHeader, "017/2024;%1;\"1,50\"\n", rowsBelowHeader));
    // A single row whose quoted cell is 60 MB, so the csv bound comes to about 340 MB.
    if (kind == u"csv of one long cell")
        return fixture.writeFile(QStringLiteral("longa.csv"),
                                 csvHeader + '"' + QByteArray(60 * megabyte, 'a') + "\"\n");
    // Each row has one number in its first column and no cell references.
    if (kind == u"xlsx of one number")
        return workbookBelowHeader(fixture, QStringLiteral("um.xlsx"),
                                   QString::fromLatin1(repeated({}, "<row><c><v>1</v></c></row>", rowsBelowHeader)));
    // One row pointing at shared string 3, 60 million characters long.
    if (kind == u"xlsx of one long string")
        return workbookBelowHeader(fixture, QStringLiteral("longa.xlsx"),
                                   QStringLiteral(R"(<row><c t="s"><v>3</v></c></row>)"),
                                   {QStringLiteral("<t>%1</t>").arg(QString(60 * megabyte, u'a'))});
    // Every row's NUM_PREGAO a string of its own, as a spreadsheet program shares them (the
    // header's are strings 0 to 2).
    QStringList strings;
    strings.reserve(rowsBelowHeader);
    for (int i = 1; i <= rowsBelowHeader; ++i)
        strings.append(QStringLiteral("<t>%1</t>").arg(i));
    QString rows;
    for (int i = 1; i <= rowsBelowHeader; ++i)
        rows += QStringLiteral(R"(<row><c t="s"><v>%1</v></c></row>)").arg(i + 2);
    return workbookBelowHeader(fixture, QStringLiteral("textos.xlsx"), rows, strings);
}

} // namespace

class SheetSizeTest : public QObject {
    Q_OBJECT

private slots:
    // A .csv may take four times its size and 100 MB; a compact workbook of a million rows 400 MB.
    void millionRowSheetsStayWithinTheirMemory_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("csv of one character") << "csv of one character";
        QTest::newRow("csv of unknown items") << "csv of unknown items";
        QTest::newRow("csv of one long cell") << "csv of one long cell";
        QTest::newRow("xlsx of one number") << "xlsx of one number";
        QTest::newRow("xlsx of shared strings") << "xlsx of shared strings";
        QTest::newRow("xlsx of one long string") << "xlsx of one long string";
    }
    void millionRowSheetsStayWithinTheirMemory()
    {
        QFETCH(QString, kind);
        SheetFixture fixture;
        const QString path = largeSheet(fixture, kind);
        // A 10 MB .csv may raise the peak by 4 × 10 + 100 = 140 MB; any workbook by 400 MB.
        const qint64 bound = path.endsWith(u".csv") ? 4 * QFileInfo(path).size() + 100 * megabyte : 400 * megabyte;
        PricePlan plan;
        // Only the planning is measured, so building the sheet does not count towards the peak.
        const qint64 growth = PeakMemory::growthOf([&] { plan = PriceSheet::plan(path, *fixture.items); });
        // A negative growth means the peak could not be measured here.
        if (growth < 0)
            QSKIP("the kernel cannot reset the peak memory here");
        qInfo("%s: %.1f MB at the peak, %.1f MB allowed", qPrintable(kind), growth / 1e6, bound / 1e6);
        QVERIFY2(growth <= bound, qPrintable(QStringLiteral("%1 MB").arg(growth / megabyte)));
        // The items of tender 017/2024 are found; every other row is counted, the first listed.
        const qint64 rows = kind.contains(u"one long") ? 1 : rowsBelowHeader;
        // Every row below the header is accounted for once: as a planned change, an unchanged item
        // or a skipped row.
        QCOMPARE(plan.changes.size() + plan.unchanged + plan.skippedCount, rows);
        // Skipped rows are listed only up to listedSkippedLimit and merely counted beyond it.
        QCOMPARE(plan.skipped.size(), std::min(rows, qint64(PricePlan::listedSkippedLimit)));
    }

    void sheetsBeyondASpreadsheetAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        const QString tooLong = QStringLiteral("A planilha %1 tem mais de 1.048.576 linhas, o máximo de uma planilha.");
        // The header line and 1,048,576 empty lines make 1,048,577 lines.
        QTest::newRow("csv of 1,048,577 lines")
            << "longa.csv" << repeated("NUM_PREGAO;Nitem;PR_UNITA\n", "\n", 1048576) << tooLong;
        // The row's number comes from its r attribute, so one row numbered past the limit is
        // refused without any rows before it.
        QTest::newRow("xlsx with row 1,048,577")
            << "longa.xlsx" << QByteArray(R"(<row r="1048577"><c><v>1</v></c></row>)") << tooLong;
        // "017/2024;1;2" has two separators; 16382 more make 16385 fields, the last one X.
        QTest::newRow("csv of 16,385 columns")
            << "larga.csv"
            << "NUM_PREGAO;Nitem;PR_UNITA\n017/2024;1;2" + QByteArray(16382, ';') + "X\n"
            << "Linha 2 da planilha %1: tem mais de 16.384 colunas, o máximo de uma planilha.";
    }
    void sheetsBeyondASpreadsheetAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        SheetFixture fixture;
        // A .csv is written as given; for a workbook the bytes become rows below the standard
        // header.
        const QString path = name.endsWith(u".csv") ? fixture.writeFile(name, bytes)
                                                    : workbookBelowHeader(fixture, name, QString::fromLatin1(bytes));
        // Each message names the sheet by its path in place of %1.
        QCOMPARE(errorOf([&] { PriceSheet::plan(path, *fixture.items); }), error.arg(path));
    }
};

RUZODA_TEST(SheetSizeTest)
#include "SheetSizeTest.moc"
