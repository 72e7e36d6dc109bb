// Figures for the price sheet over 10,000 proposal items: the export, and the import of an .xlsx
// and of a .csv sheet up to the plan the preview shows, and the plan applied in one save.
#include "PricePlan.h"
#include "QuoteBatch.h"
#include "Records.h"
#include "SampleData.h"
#include "SheetTable.h"
#include "Table.h"
#include "Timing.h"
#include "Windows1252.h"
#include "XlsxWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <numeric>

namespace {

constexpr int items = 10000;
constexpr int runs = 11;

QString capitals(QString text)
{
    return text.toUpper();
}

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
    const double planning =
        median(timeRuns(runs, [&] { plan = PriceSheet::plan(PriceSheet::read(path), table, capitals); }));
    std::printf("import of a %d-row %s sheet (%.1f MB) until the preview's plan is ready: median %.1f ms "
                "(%lld changes)\n",
                items, kind, QFileInfo(path).size() / 1e6, planning, qlonglong(plan.changes.size()));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("itens.xml"));
    writeProposalItems(data, items);
    Table table(Records::proposalItem(), QStringLiteral("IBProposta"));
    table.setDataFile(data);
    table.open();

    const QString xlsx = dir.filePath(QStringLiteral("cotacao.xlsx"));
    const double exporting = median(timeRuns(runs, [&] { writePriceSheet(table, xlsx); }));
    std::printf("export of %d items to .xlsx (%.1f MB): median %.1f ms\n", items,
                QFileInfo(xlsx).size() / 1e6, exporting);
    const QString csv = dir.filePath(QStringLiteral("cotacao.csv"));
    writeCsv(table, csv);

    // The items change after the sheets were written, so that every row of a sheet is a change.
    QList<int> rows(items);
    std::iota(rows.begin(), rows.end(), 0);
    QuoteBatch::apply(table, rows, [](Table& item, qsizetype i) {
        ItemQuote::apply(item, {int(i), {}, 0.5});
    });
    importUntilPlanned(table, xlsx, ".xlsx");
    importUntilPlanned(table, csv, ".csv");

    const PricePlan plan = PriceSheet::plan(PriceSheet::read(xlsx), table, capitals);
    const double applying = timeRuns(1, [&] { PriceSheet::apply(table, plan); }).first();
    std::printf("the .xlsx sheet's %lld changes applied in one save: %.1f ms\n",
                qlonglong(plan.changes.size()), applying);
    return 0;
}
