// The item search over 50,000 proposal items: one search keystroke (the match at the end of
// the table, and no match), and showing the window until its grid is ready to paint.
#include "DataSource.h"
#include "ItemSearch.h"
#include "QtDesktop.h"
#include "Records.h"
#include "SampleData.h"
#include "Table.h"
#include "Timing.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("itens.xml"));
    constexpr int items = 50000;
    writeProposalItems(path, items);
    Table table(Records::proposalItem(), QStringLiteral("IBProposta"));
    table.setDataFile(path);
    table.open();
    DataSource source(table, QStringLiteral("Dataproposta"));
    QtDesktop desktop;
    ItemSearch search(source, desktop);

    const double showing = median(timeRuns(5, [&] {
        search.show();
        QCoreApplication::processEvents();
        search.hide();
    }));
    search.show();
    QCoreApplication::processEvents();
    auto* code = search.findChild<QLineEdit*>(QStringLiteral("edbusca1"));
    const QString last = QString::number(100000 + items);
    const double atTheEnd = median(timeRuns(21, [&] {
        table.first();
        code->setText(last);
    }));
    const double noMatch = median(timeRuns(21, [&] { code->setText(QStringLiteral("9%1").arg(code->text().size())); }));
    std::printf("item search over %d items: showing %.1f ms; one search keystroke, match at the end %.2f ms, "
                "no match %.2f ms\n",
                items, showing, atTheEnd, noMatch);
    return 0;
}
