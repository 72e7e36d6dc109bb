// The price grid over 10,000 proposal items, opened over the proposal editor as the program has
// them, both showing the summary: a column of 10,000 prices pasted at once (quoted, posted and
// saved in one write of the data file), its undo, and the summary brought up to date after one
// posted item; and the items put in the grid's order again.
#include "SampleData.h"
#include "Timing.h"
#include "quotes/ItemOrder.h"
#include "quotes/ProposalSummary.h"
#include "records/DataSource.h"
#include "records/Schemas.h"
#include "records/Table.h"
#include "shared/widgets/QtDesktop.h"
#include "windows/controls/VisualStyle.h"
#include "windows/editor/ProposalEditor.h"
#include "windows/grid/PriceGrid.h"
#include "windows/grid/PriceGridView.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int items = 10000;

double pasting(PriceGridView& grid, Table& table, const ProposalSummary& summary, QList<double>& undoing)
{
    QList<double> samples;
    for (int run = 0; run < 7; ++run) {
        QGuiApplication::clipboard()->setText(samplePriceColumn(items, run));
        grid.setCurrentIndex(grid.cell(0, u"PR_UNITA"));
        samples += timeRuns(1, [&] { grid.paste(); });
        if (summary.quotedCount() != items || table.hasPendingChanges())
            qFatal("the paste did not quote and save every item");
        undoing += timeRuns(1, [&] { grid.undoPaste(); });
        QCoreApplication::processEvents();
    }
    return median(samples);
}

// One item posted, as "OK" or a typed cell posts it. Timed from the end of the post (the table
// back to browsing, which comes just before the posted row is announced) until both labels
// show the new summary.
double oneUpdate(Table& table, ProposalSummary& summary)
{
    QList<double> samples;
    QObject timing;
    QElapsedTimer clock;
    QObject::connect(&table, &Table::stateChanged, &timing, [&](TableState state) {
        if (state == TableState::Browse)
            clock.start();
    });
    QObject::connect(&summary, &ProposalSummary::changed, &timing, [&] { samples.append(clock.nsecsElapsed() / 1e6); });
    table.setAfterPost({});
    for (int run = 0; run < 1001; ++run) {
        table.moveTo(run * 7 % items);
        table.edit();
        table.setFloat(u"PR_TOTAL", 12.5 + run);
        table.post();
    }
    return median(samples);
}

// The grid takes its order anew whenever rows are loaded, added or removed: the order of the
// items alone, and the grid reset and repainted with it.
std::pair<double, double> reordering(Table& table, PriceGridView& grid)
{
    const double alone = median(timeRuns(7, [&] { ItemOrder::rows(table); }));
    const double shown = median(timeRuns(7, [&] {
        emit table.rowsChanged();
        grid.viewport()->repaint();
    }));
    return {alone, shown};
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyVisualStyle(app);
    QTemporaryDir dir;
    const QString path = dir.filePath(Schemas::proposalItem().dataFileName());
    writeProposalItems(path, items);
    const std::unique_ptr<Table> opened = openProposalItems(path);
    Table& table = *opened;
    DataSource source(table, QStringLiteral("Dataproposta"));
    QtDesktop desktop;
    ProposalSummary summary(table);
    ProposalEditor editor(source, desktop);
    editor.showSummary(summary);
    PriceGrid grid(source, summary, desktop, &editor);
    editor.show();
    grid.show();
    QCoreApplication::processEvents();

    QList<double> undoing;
    const double paste = pasting(grid.grid(), table, summary, undoing);
    const double update = oneUpdate(table, summary);
    const auto [order, regrid] = reordering(table, grid.grid());
    std::printf("price grid over %d items, over the proposal editor:\n", items);
    std::printf("  pasting %d prices, quoted, posted and saved in one write: %.1f ms (goal < 200 ms)\n", items, paste);
    std::printf("  taking the paste back, saved in one write: %.1f ms\n", median(undoing));
    std::printf("  the summary after one posted item: %.4f ms (goal < 1 ms)\n", update);
    std::printf("  the items put in the grid's order again: %.1f ms; the grid reset and repainted with it: %.1f ms\n",
                order, regrid);
    return 0;
}
