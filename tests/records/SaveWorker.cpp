#include "Records.h"
#include "Table.h"
#include "TestRegistry.h"

#include <cstdio>

// A second copy of the program: posts tenders named <prefix>-<n> one by one, each saved at once.
static const RegisterChildMode appendTenders(QStringLiteral("--append-tenders"), [](const QStringList& arguments) {
    Table table(Records::tender(), QStringLiteral("IBpregao"));
    table.setDataFile(arguments.at(0));
    table.setAfterPost([](Table& posted) { posted.save(); });
    table.open();
    for (int i = 0; i < arguments.at(2).toInt(); ++i) {
        table.insert();
        table.setText(u"NUM_PREGAO", QStringLiteral("%1-%2").arg(arguments.at(1)).arg(i));
        table.post();
    }
    return 0;
});

// A copy saving without end, to be killed at some moment of a save: it counts the saves in the
// first tender's city and tells each one once written.
static const RegisterChildMode saveInALoop(QStringLiteral("--save-in-a-loop"), [](const QStringList& arguments) -> int {
    Table table(Records::tender(), QStringLiteral("IBpregao"));
    table.setDataFile(arguments.at(0));
    table.setAfterPost([](Table& posted) { posted.save(); });
    table.open();
    table.first();
    int generation = table.text(u"PREFEITURA").toInt();
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (;;) {
        table.edit();
        table.setText(u"PREFEITURA", QString::number(++generation));
        table.post();
        std::printf("saved %d\n", generation);
        std::fflush(stdout);
    }
});
