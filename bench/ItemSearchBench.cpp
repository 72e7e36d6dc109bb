// The item search over 50,000 proposal items: one search keystroke (the match at the end of
// the table, and no match), and showing the window until its grid is ready to paint.
#include "SampleData.h"
#include "Timing.h"
#include "records/DataSource.h"
#include "records/Schemas.h"
#include "records/Table.h"
#include "shared/widgets/QtDesktop.h"
#include "windows/search/ItemSearch.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("itens.xml"));
    constexpr int items = 50000;
    writeProposalItems(path, items);
    Table table(Schemas::proposalItem(), QStringLiteral("IBProposta"));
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
    // Each run types the whole text at once: one change of the edit, one search.
    const auto keystroke = [&](const QString& typed) {
        code->clear();
        table.first();
        return median(timeRuns(1, [&] { code->setText(typed); }));
    };
    QList<double> atTheEnd;
    QList<double> noMatch;
    for (int run = 0; run < 21; ++run) {
        atTheEnd.append(keystroke(QString::number(100000 + items)));
        noMatch.append(keystroke(QStringLiteral("9")));
    }
    std::printf("item search over %d items: showing %.1f ms; one search keystroke, match at the end %.2f ms, "
                "no match %.2f ms\n",
                items, showing, median(atTheEnd), median(noMatch));
    return 0;
}
