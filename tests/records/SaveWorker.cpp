#include "Records.h"
#include "Table.h"
#include "TestRegistry.h"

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
