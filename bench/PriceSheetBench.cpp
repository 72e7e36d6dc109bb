// Figures for the price sheet over 10,000 proposal items: the export, and the import of an .xlsx
// and of a .csv sheet up to the plan the preview shows, and the plan applied in one save. Then
// sheets of a spreadsheet's million rows: the time to the plan, and the memory at its peak.
#include "PeakMemory.h"
#include "SampleData.h"
#include "SheetFixture.h"
#include "Timing.h"
#include "quotes/QuoteBatch.h"
#include "quotes/sheet/PricePlan.h"
#include "quotes/sheet/XlsxWriter.h"
#include "records/Schemas.h"
#include "records/Table.h"
#include "shared/Windows1252.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <numeric>

namespace {

constexpr int items = 10000;
constexpr int runs = 11;

// A ";"-separated sheet in Windows-1252 with every item's price as a Brazilian user types it.
void writeCsv(Table& table, const QString& path)
{
    QString text = QStringLiteral("NUM_PREGAO;Nitem;CODITEM;DESCRICAO;MARCA;PR_UNITA\r\n");
    for (table.first(); !table.eof(); table.next())
        text += QStringLiteral("%1;%2;%3;\"%4\";MARCA NOVA;%5\r\n")
                    .arg(table.text(u"NUM_PREGAO"), table.text(u"Nitem"), table.text(u"CODITEM"),
                         table.text(u"DESCRICAO"), table.displayText(u"PR_UNITA"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(Windows1252::encode(text)) < 0)
        qFatal("cannot write %s", qPrintable(path));
}

void importUntilPlanned(Table& table, const QString& path, const char* kind)
{
    PricePlan plan;
    const double planning = median(timeRuns(runs, [&] { plan = PriceSheet::plan(path, table); }));
    std::printf("import of a %d-row %s sheet (%.1f MB) until the preview's plan is ready: median %.1f ms "
                "(%lld changes)\n",
                items, kind, QFileInfo(path).size() / 1e6, planning, qlonglong(plan.changes.size()));
}

constexpr int millionRows = 1048575;

// The plan of a sheet of a million rows below its header, timed once, with its peak memory.
void importMillionRows(Table& table, const QString& path, const QString& kind, double boundMB)
{
    double planning = 0;
    PricePlan plan;
    const qint64 growth =
        PeakMemory::growthOf([&] { planning = timeRuns(1, [&] { plan = PriceSheet::plan(path, table); }).first(); });
    std::printf("import of a %d-row %s (%.1f MB) until the plan is ready: %.0f ms, %.1f MB at the peak "
                "(bound %.0f MB; %lld rows skipped)\n",
                millionRows, qPrintable(kind), QFileInfo(path).size() / 1e6, planning, growth / 1e6, boundMB,
                qlonglong(plan.skippedCount));
}

// Every row names the sample tender's items in turn, so that all but the first of each are skipped;
// the workbook's rows hold no price, to stay within a sheet's 64 MiB.
void millionRowSheets(Table& table)
{
    SheetFixture fixture;
    QByteArray csv = "NUM_PREGAO;Nitem;MARCA;PR_UNITA\n";
    QString rows;
    for (int i = 0; i < millionRows; ++i) {
        const QByteArray item = QByteArray::number(i % items + 1).rightJustified(5, '0');
        csv += "045/2015;" + item + ";MARCA NOVA;\"12,34\"\n";
        rows += QStringLiteral("<row><c t=\"s\"><v>0</v></c><c><v>%1</v></c></row>").arg(i % items + 1);
    }
    const QString csvPath = fixture.writeFile(QStringLiteral("milhao.csv"), csv);
    const QString xlsxPath = fixture.writeWorkbook(
        QStringLiteral("milhao.xlsx"),
        QStringLiteral("<row><c t=\"s\"><v>1</v></c><c t=\"s\"><v>2</v></c><c t=\"s\"><v>3</v></c></row>") + rows,
        {"<t>045/2015</t>", "<t>NUM_PREGAO</t>", "<t>Nitem</t>", "<t>PR_UNITA</t>"});
    csv.clear();
    rows.clear();
    importMillionRows(table, csvPath, QStringLiteral(".csv"), (4 * QFileInfo(csvPath).size() + 100e6) / 1e6);
    importMillionRows(table, xlsxPath, QStringLiteral("compact .xlsx"), 400);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("itens.xml"));
    writeProposalItems(data, items);
    Table table(Schemas::proposalItem(), QStringLiteral("IBProposta"));
    table.setDataFile(data);
    table.open();

    const QString xlsx = dir.filePath(QStringLiteral("cotacao.xlsx"));
    const double exporting = median(timeRuns(runs, [&] { writePriceSheet(table, xlsx); }));
    std::printf("export of %d items to .xlsx (%.1f MB): median %.1f ms\n", items, QFileInfo(xlsx).size() / 1e6,
                exporting);
    const QString csv = dir.filePath(QStringLiteral("cotacao.csv"));
    writeCsv(table, csv);

    // The items change after the sheets were written, so that every row of a sheet is a change.
    QList<int> rows(items);
    std::iota(rows.begin(), rows.end(), 0);
    QuoteBatch::apply(table, rows, [](Table& item, qsizetype i) { ItemQuote::apply(item, {int(i), {}, 0.5}); });
    importUntilPlanned(table, xlsx, ".xlsx");
    importUntilPlanned(table, csv, ".csv");

    const PricePlan plan = PriceSheet::plan(xlsx, table);
    const double applying = timeRuns(1, [&] { PriceSheet::apply(table, plan); }).first();
    std::printf("the .xlsx sheet's %lld changes applied in one save: %.1f ms\n", qlonglong(plan.changes.size()),
                applying);
    millionRowSheets(table);
    return 0;
}
