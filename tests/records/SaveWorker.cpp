#include "TestRegistry.h"
#include "records/SaveBatch.h"
#include "records/Schemas.h"
#include "records/Table.h"

#include <cstdio>

// A second copy of the program: posts tenders named <prefix>-<n> one by one, each saved at once.
static const RegisterChildMode appendTenders(QStringLiteral("--append-tenders"), [](const QStringList& arguments) {
    Table table(Schemas::tender(), QStringLiteral("IBpregao"));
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
    Table table(Schemas::tender(), QStringLiteral("IBpregao"));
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

// A copy replacing two data files as one without end, to be killed at some moment: each batch
// writes its number into the first tender's city and the first item's brand.
static const RegisterChildMode
batchInALoop(QStringLiteral("--batch-in-a-loop"), [](const QStringList& arguments) -> int {
    Table tenders(Schemas::tender(), QStringLiteral("IBpregao"));
    Table items(Schemas::proposalItem(), QStringLiteral("IBProposta"));
    tenders.setDataFile(arguments.at(0));
    items.setDataFile(arguments.at(1));
    for (Table* table : {&tenders, &items})
        table->setAfterPost([](Table& posted) { posted.save(); });
    tenders.open();
    items.open();
    int generation = arguments.at(2).toInt();
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (;;) {
        SaveBatch batch({&tenders, &items});
        const QString number = QString::number(++generation);
        for (Table* table : {&tenders, &items}) {
            table->first();
            table->edit();
            table->setText(table == &tenders ? u"PREFEITURA" : u"MARCA", number);
            table->post();
        }
        batch.commit();
        std::printf("saved %d\n", generation);
        std::fflush(stdout);
    }
});
