// The price catalogue at five years of a busy supplier: 200,000 lines recorded tender by tender
// (the first 100 tenders, 80,000 lines, timed as a history import), then reopened, one
// suggestion, the suggestions for a whole 10,000-item tender, and one quote recorded as "OK"
// records it; with the process's peak memory.
#include "Timing.h"
#include "catalogue/PriceCatalogue.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// description() takes the product word by index modulo these 40 entries, so the 0 to 399 indices
// tender() draws land ten on each word.
const QStringList products{
    "CANETA",  "LAPIS",        "BORRACHA",  "GRAMPO",   "GRAMPEADOR",  "PAPEL",       "ENVELOPE",   "PASTA",
    "CADERNO", "REGUA",        "TESOURA",   "COLA",     "FITA",        "CLIPE",       "DETERGENTE", "SABAO",
    "ALCOOL",  "DESINFETANTE", "ESPONJA",   "VASSOURA", "RODO",        "LUVA",        "MASCARA",    "SERINGA",
    "AGULHA",  "GAZE",         "ATADURA",   "DIPIRONA", "PARACETAMOL", "AMOXICILINA", "SORO",       "CABO",
    "LAMPADA", "TOMADA",       "DISJUNTOR", "PARAFUSO", "PREGO",       "TINTA",       "PINCEL",     "LIXA"};
const QStringList qualities{"AZUL",     "PRETA",       "VERMELHA",    "BRANCO",     "AMARELO",     "VERDE",
                            "PLASTICO", "METALICO",    "GALVANIZADO", "INOX",       "DESCARTAVEL", "ESTERIL",
                            "NEUTRO",   "CONCENTRADO", "LIQUIDO",     "PO",         "FLEXIVEL",    "RIGIDO",
                            "ESCOLAR",  "ESCRITORIO",  "HOSPITALAR",  "INDUSTRIAL", "RESISTENTE",  "TRANSPARENTE",
                            "ADESIVO",  "ATOXICO",     "LATEX",       "NITRILICO",  "ALGODAO",     "POLIETILENO"};

// Builds five space-separated parts: the product word, three qualities drawn with replacement, and
// a volume. Product 57, for instance, gives 57 % 40 = 17, so "DESINFETANTE" comes first.
QString description(QRandomGenerator& random, int product)
{
    QStringList words{products[product % products.size()]};
    for (int i = 0; i < 3; ++i)
        words.append(qualities[random.bounded(int(qualities.size()))]);
    // bounded(1, 20) excludes 20, so the volume runs from 50 to 950 in steps of 50. A draw of 3
    // gives "150 ML".
    words.append(QStringLiteral("%1 ML").arg(random.bounded(1, 20) * 50));
    return words.join(u' ');
}

QList<CatalogueLine> tender(QRandomGenerator& random, int number, int items)
{
    QList<CatalogueLine> lines;
    // The issuer repeats every 30 tender numbers. Tender 37 gives 37 % 30 = 7, which is padded to
    // "07.000.000/0001-00" and named "PREFEITURA 7".
    const QString cnpj = QStringLiteral("%1.000.000/0001-00").arg(number % 30, 2, 10, QChar(u'0'));
    // Items count from 1. Each line draws a code from 100000 to 999998 and a description. The
    // brand cycles with item % 97, and the last value runs from 1 to 300 as item % 300 + 1.
    for (int item = 1; item <= items; ++item)
        lines.append({cnpj, QStringLiteral("%1/2026").arg(number, 3, 10, QChar(u'0')), QString::number(item),
                      QStringLiteral("PREFEITURA %1").arg(number % 30), QDate(2021, 1, 1).addDays(number * 4),
                      QString::number(random.bounded(100000, 999999)), description(random, random.bounded(400)),
                      QStringLiteral("UN"), 10.0, QStringLiteral("MARCA %1").arg(item % 97), 1.0 + item % 300});
    return lines;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // When RUZODA_BENCH_KEEP is set, the catalogue goes to that path instead of the temporary
    // directory and outlives the run. Nothing here empties that file first.
    const QString path = qEnvironmentVariableIsSet("RUZODA_BENCH_KEEP") ? qEnvironmentVariable("RUZODA_BENCH_KEEP")
                                                                        : dir.filePath(PriceCatalogue::fileName);
    QRandomGenerator random(2026);
    double history = 0;
    {
        // This catalogue lives in its own block, so it is destroyed before the timed reopening
        // below measures opening an existing file.
        PriceCatalogue catalogue(path);
        QElapsedTimer clock;
        clock.start();
        // Only these 100 tenders of 800 lines (80,000 lines) are timed. The 60 tenders of 2,000
        // lines that follow bring the catalogue to 200,000 lines untimed.
        for (int number = 1; number <= 100; ++number)
            catalogue.record(tender(random, number, 800));
        history = clock.nsecsElapsed() / 1e6;
        for (int number = 101; number <= 160; ++number)
            catalogue.record(tender(random, number, 2000));
    }
    QElapsedTimer clock;
    clock.start();
    PriceCatalogue catalogue(path);
    const double opening = clock.nsecsElapsed() / 1e6;
    const qint64 lines = catalogue.lineCount();

    // Tender 999 has issuer 9, the same as tenders 9, 39 and 69. qEnvironmentVariableIntValue
    // gives 0 when the variable is unset or not a number, so any value below 1 falls back to
    // 10,000 items.
    const QList<CatalogueLine> fresh = tender(random, 999,
                                              qEnvironmentVariableIntValue("RUZODA_BENCH_ITEMS") > 0
                                                  ? qEnvironmentVariableIntValue("RUZODA_BENCH_ITEMS")
                                                  : 10000);
    QList<CatalogueItem> items;
    for (const CatalogueLine& line : fresh)
        items.append({QString(), line.code, line.description, line.unit});
    QList<double> single;
    // Only the first 200 items are timed one at a time, each with its own timer. The figure
    // printed is their median.
    for (const CatalogueItem& item : items.mid(0, 200)) {
        QElapsedTimer one;
        one.start();
        catalogue.suggest(item);
        single.append(one.nsecsElapsed() / 1e6);
    }
    clock.start();
    const QList<std::optional<Suggestion>> suggestions = catalogue.suggestAll(items);
    const double whole = clock.nsecsElapsed() / 1e6;
    const auto suggested =
        std::count_if(suggestions.cbegin(), suggestions.cend(),
                      [](const std::optional<Suggestion>& suggestion) { return suggestion.has_value(); });
    // The same first line is recorded on each of the 51 runs, so every run after the first records
    // a quote that is already there.
    const QList<CatalogueLine> quoted = fresh.mid(0, 1);
    const double recording = median(timeRuns(51, [&] { catalogue.record(quoted); }));

    std::printf("price catalogue of %lld lines:\n", lines);
    std::printf("  recording 100 tenders of 800 lines, one transaction each: %.0f ms (goal < 5000 ms)\n", history);
    std::printf("  opening it: %.1f ms (goal < 50 ms)\n", opening);
    std::printf("  one suggestion: %.2f ms median (goal < 5 ms)\n", median(single));
    std::printf("  suggestions for a tender of %lld items: %.0f ms, %lld suggested (goal < 3000 ms)\n",
                qlonglong(fresh.size()), whole, qlonglong(suggested));
    std::printf("  one quote recorded: %.2f ms median (goal < 2 ms)\n", recording);
    // This peak covers the whole process, including the history import, not only the last step.
    std::printf("  peak memory: %.0f MiB\n", peakMemoryMiB());
    return 0;
}
